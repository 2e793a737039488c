// The one place that lists every element kind. A kind is its own files, among them the one that
// fills its descriptor (`<kind>Kind`, element_kind.h), and one line here.
#include "design/kinds/element_kinds.h"

#include "design/elements/korvath_element_classes.h"
#include "design/model/element_kind.h"

// The list takes another macro as its argument and applies it to each name, so declarations and
// registrations come from the same lines and cannot drift apart. A name is the descriptor's
// variable without its ending: KIND(beam) stands for beamKind. Each KIND line needs its closing
// backslash, and a remark inside the list must be a block comment, because a // comment would
// swallow the joined lines after it.
#define ELEMENT_KINDS(KIND)                                                                        \
    KIND(anchor)                                                                                   \
    KIND(beam)                                                                                     \
    KIND(rectRPlate)                                                                               \
    KIND(eplate)                                                                                   \
    KIND(gap)                                                                                      \
    KIND(force)                                                                                    \
    KIND(comb)                                                                                     \
    KIND(pressure)                                                                                 \
    KIND(lbeam)                                                                                    \
    KIND(macromodel)                                                                               \
    KIND(circRPlate)                                                                               \
    KIND(rectFrame)                                                                                \
    KIND(circFrame)                                                                                \
    KIND(accel)                                                                                    \
    KIND(presistor)                                                                                \
    KIND(subcircuit)                                                                               \
    KIND(gnd)                                                                                      \
    KIND(cap)                                                                                      \
    KIND(res)                                                                                      \
    KIND(vsrc)                                                                                     \
    KIND(wire)                                                                                     \
    /* a new kind's line goes above this one */

#define DECLARE_KIND(kind) extern const ElementKind kind##Kind;
// Gives one declaration for each name, such as extern const ElementKind beamKind; with the
// semicolon supplied by the macro. A name listed without a matching descriptor still compiles, and
// the error appears only at link time.
ELEMENT_KINDS(DECLARE_KIND)
#undef DECLARE_KIND

void installElementKinds() {
// The ## joins the name before & is applied, so KIND(gap) becomes registerElementKind(&gapKind).
// The pointer stays valid for the whole run, since the descriptors have static storage.
#define REGISTER_KIND(kind) registerElementKind(&kind##Kind);
    // Registers from the top of the list down, anchor first and wire last, before the element
    // classes are installed.
    ELEMENT_KINDS(REGISTER_KIND)
#undef REGISTER_KIND
    installElementClasses();
}
