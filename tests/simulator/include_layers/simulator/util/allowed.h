// A header of the lowest layer of the fixture tree.
#pragma once
