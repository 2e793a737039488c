#pragma once

#include "design/edit/divide_operation.h"
#include "design/model/vec3.h"

class ElemGroup;

// Copying the selection of a document as a parallel (linear) array, optionally mirrored and
// turned, or as an arc-like (circular) array, and the previews of both. One copy is one undo
// step; the copies join the copies of gaps whose two electrodes are both copied.

struct LinearCopy {
    Vec3 position{100, 0, 0}; // offset of the first copy
    int count = 1;
    Vec3 interval{100, 0, 0}; // step between consecutive copies
    bool mirror = false;
    bool upDown = false; // mirror "Up-and-Down" rather than "Right-and-left"
    bool rotate = false;
    double angle = 180.0; // degrees, turning every copy about the selection's centre
};

struct ArcCopy {
    Vec3 centre;
    int count = 1;
    double angle = 90.0; // degrees between consecutive copies
};

enum class CopyResult {
    Copied,
    Nothing,      // nothing of the selection is copied in the display mode
    SamePosition, // the copies would lie on the elements: refused
    TooMany,      // the copies would not fit into the model (their ids are ints): refused
    Cancelled,    // stopped on the way: nothing was copied
};

// Only the display modes 0 (mechanical structure) and 2 (circuit; parallel only) copy anything.
// The progress is told the elements copied so far out of all of them.
CopyResult copyLinear(int documentId, int displayMode, const LinearCopy& copy,
                      const EditProgress& progress = {});
CopyResult copyArc(int documentId, int displayMode, const ArcCopy& copy,
                   const EditProgress& progress = {});

// The preview group (id 9999) the element manager draws with the model; empty when refused or
// stopped. The caller hands it to ElemManager::setPreviewGroup.
ElemGroup* previewLinear(int documentId, int displayMode, const LinearCopy& copy,
                         CopyResult* result, const EditProgress& progress = {});
ElemGroup* previewArc(int documentId, int displayMode, const ArcCopy& copy, CopyResult* result,
                      const EditProgress& progress = {});
