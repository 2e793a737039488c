#pragma once

#include <QString>

// A folder that Korvath made for files of its own (the analysis working folder, a tuning work
// folder). A marker file in it lists every file written there on Korvath's behalf, so that
// emptying the folder removes exactly those and never a file someone else put there.
namespace work_folder {

// The marker's file name.
QString markerName();

enum class Claim {
    Ready,    // the folder is Korvath's own: it was made now, was empty, or carries the marker
    NotMade,  // it does not exist and cannot be made (its parent is missing or refuses)
    Foreign,  // it holds files Korvath did not write, or a file stands at its path
};

// Makes the folder (one level) with its marker, or takes over an existing empty one.
Claim claim(const QString& folder);
// The folder carries the marker.
bool isOwn(const QString& folder);
// Notes a file (a name directly inside the folder) that is written there on Korvath's behalf.
// False when the folder is not Korvath's own or the marker cannot be written.
bool record(const QString& folder, const QString& fileName);
// Deletes every recorded plain file that is still there; names that could not be deleted stay
// listed. Nothing else in the folder is touched.
void empty(const QString& folder);

} // namespace work_folder
