// Names of device kinds for tests of how unknown kinds are refused.
#pragma once

// A capital letter that no registered kind's MEMS card ("_X") or element prefix ("_x") takes,
// so an example of an unknown kind stays unknown when a kind is added. Never 'A' (anchors).
char unregistered_mems_letter();
