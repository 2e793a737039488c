// A header of the highest layer of the fixture tree.
#pragma once
