// Gas films of the rigid plate: the six faces of a rectangular plate through the shared face
// routines, the two annular faces of a circular plate through its own, and the serial groups
// whose chains of plates the gas sees as one long plate.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulator/devices/mems/rplate.h"

namespace {

// Both factors are plain doubles, so each viscosity, radius and force built from them stays in SI
// units.
constexpr double pi = 3.141592653589793;
constexpr double atmosphere = 101325.0;
constexpr int max_serial_plates = 1000;

// Treats sizes, gaps, gas values, scale factors and omega up to 1e-15 in magnitude as absent; a
// gap of 1e-6 m is far above that. A NaN compares false and so passes as nonzero, carrying on into
// the result.
bool near_zero(double value) {
    return std::fabs(value) <= 1e-15;
}
// The stricter limit, 1e-20, is for computed quantities such as a Knudsen number, a damping result
// or the difference of two parameters, where 1e-15 could still be a real value.
bool tiny(double value) {
    return std::fabs(value) <= 1e-20;
}

// The mean free path is scaled from atmospheric to the present pressure, then divided by the gap:
// a tenth of an atmosphere makes the number ten times larger. Pressure and gap are divisors, so
// callers pass face_degenerate first.
double knudsen(const FilmGeometry& film) {
    const GasDampingParams& gas = *film.params;
    return gas.meanpath() * atmosphere / gas.pressure() / film.gap;
}

// Rarefied gas flows more easily through a narrow gap, so the effective viscosity falls as kn
// grows: at kn = 1 it is mu / 10.658. A vanishing kn skips the power and gives the plain
// viscosity.
double squeeze_viscosity(const FilmGeometry& film, double kn) {
    const double mu = film.params->viscos();
    return tiny(kn) ? mu : mu / (1.0 + 9.658 * std::pow(kn, 1.159));
}

// Same idea for a face sliding along its own plane, with a weaker correction than for squeezing:
// at kn = 1 the divisor is about 3.18 rather than 10.658.
double slide_viscosity(const FilmGeometry& film, double kn) {
    const double mu = film.params->viscos();
    return tiny(kn) ? mu : mu / (1.0 + 2.0 * kn + 0.2 * std::pow(kn, 0.788) * std::exp(-0.1 * kn));
}

// A face without radius, gap, gas or the given multiplier gives nothing.
bool face_degenerate(const FilmGeometry& film, double factor) {
    const GasDampingParams& gas = *film.params;
    return near_zero(film.len_a) || near_zero(film.gap) || near_zero(gas.viscos()) ||
           near_zero(gas.pressure()) || near_zero(factor);
}

// The first 100 positive zeros of J0, refined from McMahon's expansion.
const std::array<double, 100>& bessel_zeros() {
    // Built once on first use and shared by later calls; the initialization of a local static is
    // thread-safe, and the table is constant afterwards.
    static const std::array<double, 100> zeros = [] {
        std::array<double, 100> z{};
        for (int k = 1; k <= 100; k++) {
            const double beta = (k - 0.25) * pi;
            // For k = 1, beta is 2.35619 and the expansion gives about 2.4031, already close to
            // the zero at 2.4048, so the iteration below starts next to the right root and does
            // not jump to a neighbour.
            double x = beta + 1.0 / (8.0 * beta) - 31.0 / (384.0 * beta * beta * beta);
            for (int i = 0; i < 8; i++) {
                const double j1 = std::cyl_bessel_j(1.0, x);
                if (j1 == 0.0) break;
                // Newton's step: the derivative of J0 is -J1, which turns the usual minus sign
                // into a plus. The test above guards the division.
                x += std::cyl_bessel_j(0.0, x) / j1;
            }
            z[static_cast<size_t>(k - 1)] = x;
        }
        return z;
    }();
    return zeros;
}

// Effective radii of an annular squeeze film: outer a, inner b (a solid disc keeps b at 0).
void squeeze_radii(const FilmGeometry& film, double kn, double* a, double* b) {
    const GasDampingParams& gas = *film.params;
    // The border correction d widens the outer radius and narrows the opening by the same amount.
    // It grows with kn, so a thinner gas sees a larger effective face. The clamp below stops a
    // small opening from turning into a negative radius.
    const double d =
        film.gap * gas.factor[factor_sqc1] * (gas.factor[factor_sqc2] * kn + 1.0) / 2.0;
    *a = film.len_a + d;
    *b = std::max(film.len_b - d, 0.0);
}

// The pointers are tested before they are read, so a film built without hole data counts as solid.
// Both sizes and both counts must be nonzero; the pitch is only checked for presence.
bool has_holes(const FilmGeometry& film) {
    return film.etch_size && film.etch_space && film.etch_count && !near_zero(film.etch_size[0]) &&
           !near_zero(film.etch_size[1]) && film.etch_count[0] != 0 && film.etch_count[1] != 0;
}

// The film borrows pointers into the plate and its model instead of copying, so it must not
// outlive them. Faces without holes leave the etch members as FilmGeometry sets them up.
FilmGeometry face(double a, double b, double c, double gap, const RPlateInstance& plate,
                  bool holes) {
    FilmGeometry film;
    film.len_a = a;
    film.len_b = b;
    film.thick = c;
    film.gap = gap;
    film.params = &plate_model(plate).gas;
    if (holes) {
        film.etch_size = plate.ehs.value.data();
        film.etch_space = plate.eh_pitch;
        // A rectangular plate reads damp_ehn, which holds the merged count when the plate stands
        // for a serial group; circular plates never join a group and use their own ehn.
        film.etch_count = plate.shape == plate_circular ? plate.ehn.data() : plate.damp_ehn;
    }
    return film;
}

void clear(double values[6]) {
    for (int k = 0; k < 6; k++)
        values[k] = 0.0;
}

// Rebuilds rf from zero on each call, and kf only for AC, so a transient call leaves kf as it was.
// It works on damp_size, not dims, so RPLATEgroupID has to have run: a group's reference plate
// then carries the whole chain and the other members have zero size.
void rect_film(RPlateInstance& plate, double omega, bool ac) {
    double* rf = plate.rf.value.data();
    double* kf = plate.kf.value.data();
    clear(rf);
    if (ac) clear(kf);
    const double L = plate.damp_size[0], W = plate.damp_size[1], T = plate.damp_size[2];
    struct Face {
        double a, b, c;
        int normal;
        bool holes;
    };
    // The rows must keep the order of gap: -Z, +Z, -Y, +Y, -X, +X. Each gives the two sides of the
    // face, the depth behind it and the axis of its normal. With L = 100, W = 50, T = 2 the -Y
    // face is 100 by 2 with depth 50. Holes run through the thickness, so only the Z faces have
    // them.
    const Face faces[6] = {{L, W, T, 2, true},  {L, W, T, 2, true},  {L, T, W, 1, false},
                           {L, T, W, 1, false}, {W, T, L, 0, false}, {W, T, L, 0, false}};
    for (int k = 0; k < 6; k++) {
        const Face& f = faces[k];
        const FilmGeometry film = face(f.a, f.b, f.c, plate.gap[k], plate, f.holes);
        surface_film_damping_add(f.normal, film, rf, ac ? kf : nullptr, ac ? omega : 0.0);
    }
    double D[3];
    // Called once for the whole plate, outside the face loop, with a zero gap because no facing
    // surface is involved.
    rotational_film_damping(face(L, W, T, 0.0, plate, false), ac ? omega : 0.0, D);
    rf[2] += D[0];
    rf[1] += D[1];
    rf[0] += D[2];
}

// Reads dims directly as R[0] and R[1], since circular plates are not merged into groups. Both
// faces add to the same totals; a face whose gap is zero contributes nothing, because the film
// routines return zero for it.
void circ_film(RPlateInstance& plate, double omega, bool ac) {
    double* rf = plate.rf.value.data();
    double* kf = plate.kf.value.data();
    clear(rf);
    if (ac) clear(kf);
    // Only the gaps along Z, +Z then -Z, belong to a circular plate's films; the four side gaps
    // are not read.
    for (int k : {1, 0}) {
        const FilmGeometry film =
            face(plate.dims[0], plate.dims[1], plate.thickness, plate.gap[k], plate, true);
        if (ac) {
            disc_surface_film_add(film, rf, kf, omega);
            continue;
        }
        double slide = 0.0, twist = 0.0;
        disc_slide_film(film, &slide, &twist);
        // The disc is symmetric about z, so one sliding value serves x and y and one tilt value
        // serves both in-plane axes.
        rf[0] += slide;
        rf[1] += slide;
        rf[5] += twist;
        rf[2] += perforated_disc_squeeze(film, 2);
        const double tilt = perforated_disc_squeeze(film, 3);
        rf[3] += tilt;
        rf[4] += tilt;
    }
    double in_plane = 0.0, normal = 0.0;
    // Drag belongs to the plate as a whole, so it is added once after the faces, and in both the
    // transient and the AC case.
    disc_free_drag(face(plate.dims[0], plate.dims[1], plate.thickness, 0.0, plate, false),
                   &in_plane, &normal);
    rf[0] += in_plane;
    rf[1] += in_plane;
    rf[2] += normal;
}

// Serial groups.

using Vec = std::array<double, 3>;

// A chain in walking order from one end to the other; offsets has one entry fewer than chain. The
// plates are borrowed from the model list.
struct Group {
    std::vector<RPlateInstance*> chain;
    std::vector<Vec> offsets; // chain[i] to chain[i + 1], global axes
};

// Visits plates in model-list order and skips records that as_plate does not recognise. The
// visitor cannot end the walk, so one that is finished has to ignore the remaining calls itself.
template <class Visit> void for_each_plate(ModelHeader* models, Visit visit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (RPlateInstance* plate = as_plate(instance)) visit(*plate);
}

// Gives each rectangular plate its own size, holes and a zero arm before groups are merged. This
// also undoes an earlier merge: without it, a plate zeroed by group_assign would stay without
// damping after its group changed. Plates with fewer than four dims are left untouched.
void group_defaults(ModelHeader* models) {
    for_each_plate(models, [](RPlateInstance& plate) {
        if (plate.shape != plate_rectangular || plate.dims.size() < 4) return;
        plate.damp_size[0] = plate.dims[0];
        plate.damp_size[1] = plate.dims[1];
        plate.damp_size[2] = plate.thickness;
        plate.damp_ehn[0] = plate.ehn[0];
        plate.damp_ehn[1] = plate.ehn[1];
        plate.damp_arm[0] = plate.damp_arm[1] = plate.damp_arm[2] = 0.0;
    });
}

// The tolerance is absolute, so values meant to match must agree to 1e-20, in practice exactly for
// sizes in metres.
bool same_values(const double* a, const double* b, int count) {
    for (int i = 0; i < count; i++)
        if (!tiny(a[i] - b[i])) return false;
    return true;
}

// Collects the plates with this id and returns their number, or 0 if they cannot be merged. ends
// receives positions in list, not ids. A lone plate, a closed ring or an unused id lacks two ends
// and also gives 0. An unsuitable plate does not stop the scan; it only spoils the result.
int group_members(ModelHeader* models, int id, std::vector<RPlateInstance*>& list, int ends[2]) {
    list.clear();
    ends[0] = ends[1] = -1;
    bool usable = true;
    bool stop = false;
    for_each_plate(models, [&](RPlateInstance& plate) {
        if (stop || plate.group_id != id) return;
        if (list.size() >= max_serial_plates) {
            std::fprintf(stderr, "error: exceeds maximum number of serial rigid plates\n");
            usable = false;
            stop = true;
            return;
        }
        // Plates whose rf or kf was given, circular plates and branching plates cannot be folded
        // into one long rectangle.
        if ((plate.given & (plate_given_rf | plate_given_kf)) || plate.shape != plate_rectangular ||
            plate.link_count > 2)
            usable = false;
        // One merged plate has one set of gaps, hole sizes and pitches, so each member must match
        // the first. Hole counts may differ, as group_merge adds them up.
        if (!list.empty()) {
            const RPlateInstance& first = *list.front();
            if (!same_values(plate.airgap.value.data(), first.airgap.value.data(), 6) ||
                !same_values(plate.ehs.value.data(), first.ehs.value.data(), 2) ||
                !same_values(plate.eh_pitch, first.eh_pitch, 2))
                usable = false;
        }
        // A plate with a single link is an end of the chain. The index is taken before push_back,
        // so it is the position this plate is about to get.
        if (plate.link_count == 1) {
            if (ends[0] < 0)
                ends[0] = static_cast<int>(list.size());
            else if (ends[1] < 0)
                ends[1] = static_cast<int>(list.size());
        }
        list.push_back(&plate);
    });
    if (!usable || ends[0] < 0 || ends[1] < 0) return 0;
    return static_cast<int>(list.size());
}

// Walks the joints from the first end; false when the chain breaks.
bool group_order(const std::vector<RPlateInstance*>& list, const int ends[2], Group& group) {
    // At least two members are needed, which the caller ensures; with ends[0] valid the first
    // plate of the chain is always defined.
    const size_t n = list.size();
    group.chain.assign(1, list[static_cast<size_t>(ends[0])]);
    group.offsets.clear();
    for (size_t i = 1; i < n; i++) {
        RPlateInstance* prev = group.chain[i - 1];
        RPlateInstance* prev2 = i >= 2 ? group.chain[i - 2] : nullptr;
        bool found = false;
        // A joint is stored only with the plate whose setup found it, so the joints of all members
        // have to be searched, not just those of prev.
        for (RPlateInstance* member : list) {
            for (const PlateJoint& joint : member->joints) {
                // Excluding prev2 keeps the walk from turning back over the joint it just crossed.
                // For the first step prev2 is null and excludes nobody.
                if (joint.a == prev && joint.b != prev2) {
                    group.chain.push_back(joint.b);
                    group.offsets.push_back({joint.offset[0], joint.offset[1], joint.offset[2]});
                    found = true;
                } else if (joint.b == prev && joint.a != prev2) {
                    group.chain.push_back(joint.a);
                    // The stored offset runs from a to b; crossing the joint from b to a needs the
                    // opposite sign.
                    group.offsets.push_back({-joint.offset[0], -joint.offset[1], -joint.offset[2]});
                    found = true;
                }
                if (found) break;
            }
            if (found) break;
        }
        if (!found) return false;
    }
    return true;
}

// Ties go to x before y and y before z, so equal components give a repeatable choice.
int dominant_axis(const Vec& d) {
    const double x = std::fabs(d[0]), y = std::fabs(d[1]), z = std::fabs(d[2]);
    if (x >= y && x >= z) return 0;
    return y >= z ? 1 : 2;
}

// With a plate's dir as R, whose rows are the plate axes, this takes a global vector to plate
// axes.
Vec mul(const double R[9], const Vec& v) {
    return {R[0] * v[0] + R[1] * v[1] + R[2] * v[2], R[3] * v[0] + R[4] * v[1] + R[5] * v[2],
            R[6] * v[0] + R[7] * v[1] + R[8] * v[2]};
}
// Multiplies by the transpose, which undoes mul for a rotation matrix: plate axes back to global.
Vec mul_t(const double R[9], const Vec& v) {
    return {R[0] * v[0] + R[3] * v[1] + R[6] * v[2], R[1] * v[0] + R[4] * v[1] + R[7] * v[2],
            R[2] * v[0] + R[5] * v[1] + R[8] * v[2]};
}

// The result of group_merge. reference is an index into the group's chain, and arm runs from that
// plate's reference point to the centroid of the chain.
struct Merged {
    int reference = 0;
    Vec size{}; // global axes
    Vec arm{};  // global axes
    int holes = 0;
};

// Reads dims and thickness rather than the damp_ fields, so the outcome does not depend on an
// earlier merge. Positions are global and measured from the first plate's reference point, which
// is the origin.
Merged group_merge(const Group& group) {
    const size_t n = group.chain.size();
    std::vector<Vec> positions(n, Vec{});
    for (size_t i = 1; i < n; i++)
        for (int k = 0; k < 3; k++)
            positions[i][static_cast<size_t>(k)] = positions[i - 1][static_cast<size_t>(k)] +
                                                   group.offsets[i - 1][static_cast<size_t>(k)];
    Vec centroid{};
    double weight = 0.0;
    for (size_t i = 0; i < n; i++) {
        const RPlateInstance& plate = *group.chain[i];
        // The weight is the volume of the outer box, without regard to holes. If all volumes are
        // zero the division is skipped and the centroid stays at the first plate.
        const double w = plate.dims[0] * plate.dims[1] * plate.thickness;
        weight += w;
        for (int k = 0; k < 3; k++)
            centroid[static_cast<size_t>(k)] += w * positions[i][static_cast<size_t>(k)];
    }
    if (weight != 0.0)
        for (double& c : centroid)
            c /= weight;
    Merged merged;
    auto distance = [&](const Vec& p) {
        return std::hypot(centroid[0] - p[0], centroid[1] - p[1], centroid[2] - p[2]);
    };
    double best = distance(positions[0]);
    // The plate nearest the centroid carries the damping, which keeps its arm short. The strict
    // comparison keeps the earlier plate on a tie: two equal plates at 0 and 100 have their
    // centroid at 50, the first stays reference and the arm is 50.
    for (size_t i = 1; i < n; i++)
        if (distance(positions[i]) < best) {
            best = distance(positions[i]);
            merged.reference = static_cast<int>(i);
        }
    const Vec& reference = positions[static_cast<size_t>(merged.reference)];
    for (int k = 0; k < 3; k++)
        merged.arm[static_cast<size_t>(k)] =
            centroid[static_cast<size_t>(k)] - reference[static_cast<size_t>(k)];

    const RPlateInstance& first = *group.chain.front();
    // The first plate's axes serve as the common frame; the longest component of the vector to the
    // last plate tells which way the chain runs.
    const Vec d = mul(first.dir, positions.back());
    const int m = dominant_axis(d);
    std::vector<Vec> sizes(n);
    for (size_t i = 0; i < n; i++) {
        const RPlateInstance& plate = *group.chain[i];
        const Vec own = {plate.dims[0], plate.dims[1], plate.thickness};
        sizes[i] = i == 0 ? own : mul(first.dir, mul_t(plate.dir, own));
    }
    const size_t ms = static_cast<size_t>(m);
    // Centre distance plus half of each end plate: three plates of length 100 spaced 100 apart
    // give 200 + 50 + 50 = 300.
    const double len =
        std::fabs(d[ms]) + std::fabs(sizes.back()[ms]) / 2.0 + std::fabs(sizes.front()[ms]) / 2.0;
    Vec size{};
    for (size_t j = 0; j < 3; j++) {
        if (j == ms) {
            size[j] = len;
            continue;
        }
        double sum = 0.0;
        // The cross sizes are averages weighted by length along the chain. Widths 20, 40 and 20 on
        // plates of length 100 give 8000 / 300 = 26.67, so the long plate keeps the summed area of
        // its parts.
        for (const Vec& s : sizes)
            sum += std::fabs(s[ms] * s[j]);
        size[j] = len != 0.0 ? sum / len : 0.0;
    }
    merged.size = mul_t(first.dir, size);
    for (double& s : merged.size)
        s = std::fabs(s);
    for (const RPlateInstance* plate : group.chain)
        merged.holes += plate->ehn[0] * plate->ehn[1];
    return merged;
}

// Moves the damping of the whole chain onto the reference plate. The others are zeroed first,
// otherwise the gas would act on them a second time.
void group_assign(const Group& group, const Merged& merged, int id) {
    RPlateInstance& reference = *group.chain[static_cast<size_t>(merged.reference)];
    for (RPlateInstance* plate : group.chain) {
        if (plate == &reference) continue;
        for (int k = 0; k < 3; k++)
            plate->damp_size[k] = plate->damp_arm[k] = 0.0;
        plate->damp_ehn[0] = plate->damp_ehn[1] = 0;
    }
    const Vec size = mul(reference.dir, merged.size);
    // The merged arm is global, while damp_arm is read in plate axes, so it is turned with the
    // reference plate's dir. Its sign matters and is kept.
    const Vec arm = mul(reference.dir, merged.arm);
    for (int k = 0; k < 3; k++) {
        reference.damp_size[k] = std::fabs(size[static_cast<size_t>(k)]);
        reference.damp_arm[k] = arm[static_cast<size_t>(k)];
    }
    // The total is stored as 1 by holes, since a merged chain has no regular grid but the product
    // of the two counts still gives the number of holes.
    reference.damp_ehn[0] = 1;
    reference.damp_ehn[1] = merged.holes;
    std::fprintf(stderr, "RPLATEgroupID: %d (%d plates)\n", id,
                 static_cast<int>(group.chain.size()));
    std::fprintf(stderr, "  center=%s\n", reference.name ? reference.name : "");
    std::fprintf(stderr, "  size=%e,%e,%e\n", size[0], size[1], size[2]);
    std::fprintf(stderr, "  arm=%e,%e,%e\n", arm[0], arm[1], arm[2]);
    std::fprintf(stderr, "  ehNum=%d\n", merged.holes);
}

} // namespace

void rplate_rect_film(RPlateInstance& plate) {
    rect_film(plate, 0.0, false);
}
void rplate_ac_rect_film(RPlateInstance& plate, double omega) {
    rect_film(plate, omega, true);
}
void rplate_circ_film(RPlateInstance& plate) {
    circ_film(plate, 0.0, false);
}
void rplate_ac_circ_film(RPlateInstance& plate, double omega) {
    circ_film(plate, omega, true);
}

void disc_slide_film(const FilmGeometry& film, double* slide, double* twist) {
    *slide = *twist = 0.0;
    // The slide scale is tested along with the geometry, so a zero factor switches this film off,
    // as does a zero gap.
    const double scale = film.params->factor[factor_slide_scale];
    if (face_degenerate(film, scale)) return;
    const double mu = slide_viscosity(film, knudsen(film));
    const double R0 = film.len_a, R1 = film.len_b;
    *slide = scale * pi * mu * (R0 + R1) * (R0 - R1) / film.gap;
    *twist = scale * pi * mu * (R0 + R1) * (R0 - R1) * (R0 * R0 + R1 * R1) / (2.0 * film.gap);
}

// Ratio of the squeeze damping of an annulus to that of a solid disc, with b the inner over the
// outer radius. A zero b returns 1 directly because the logarithm would diverge; b = 0.5 gives
// 0.5625 / -0.6931 + 0.9375 = 0.126. The value b = 1 would divide by zero.
double annulus_factor(double b) {
    if (std::fabs(b) <= 1e-15) return 1.0;
    return (1.0 - b * b) * (1.0 - b * b) / std::log(b) + (1.0 - b * b * b * b);
}

double disc_squeeze_film(const FilmGeometry& film, int kind) {
    const double sqfactor = film.params->factor[factor_sqfactor];
    if (kind != 2 || face_degenerate(film, sqfactor)) return 0.0;
    const double kn = knudsen(film);
    double a = 0.0, b = 0.0;
    squeeze_radii(film, kn, &a, &b);
    const double h = film.gap;
    return annulus_factor(b / a) * 1.5 * pi * squeeze_viscosity(film, kn) * a * a * a * a /
           (h * h * h) * sqfactor;
}

// Takes stiffness before damping, the reverse of perforated_disc_squeeze_ac. All are double
// pointers, so the compiler does not notice a swap.
void disc_squeeze_film_ac(const FilmGeometry& film, double* stiffness, double* damping, int kind,
                          double omega) {
    *stiffness = *damping = 0.0;
    const double sqfactor = film.params->factor[factor_sqfactor];
    if (kind != 2 || face_degenerate(film, sqfactor)) return;
    // The damping below divides by omega, so the static limit comes from the closed formula and
    // the stiffness stays zero.
    if (near_zero(omega)) {
        *damping = disc_squeeze_film(film, kind);
        return;
    }
    const double kn = knudsen(film);
    double a = 0.0, b = 0.0;
    squeeze_radii(film, kn, &a, &b);
    const double h = film.gap, p = film.params->pressure();
    // The squeeze number s compares viscous with compression effects. For small s the sum of 1 /
    // z^4 tends to 1/32 and the damping meets the 1.5 pi mu a^4 / h^3 of disc_squeeze_film; for
    // large s the gas is trapped and acts mainly as a spring.
    const double s = 12.0 * squeeze_viscosity(film, kn) * omega * a * a / (p * h * h);
    const double F = annulus_factor(b / a) * p * 12.566370614359172 * a * a / h;
    double A = 0.0, B = 0.0;
    const auto& zeros = bessel_zeros();
    for (size_t k = 0; k < zeros.size(); k++) {
        const double z2 = zeros[k] * zeros[k];
        const double termA = 1.0 / (s * s + z2 * z2);
        const double termB = termA / z2;
        if (k > 0 && termA / A < 1e-10 && termB / B < 1e-10) break;
        A += termA;
        B += termB;
    }
    *stiffness = F * s * s * B * sqfactor;
    *damping = F * (s / omega) * A * sqfactor;
}

double perforated_disc_squeeze(const FilmGeometry& film, int kind) {
    const GasDampingParams& gas = *film.params;
    const double sqfactor = gas.factor[factor_sqfactor];
    if ((kind != 2 && kind != 3) || face_degenerate(film, sqfactor)) return 0.0;
    if (!has_holes(film)) return disc_squeeze_film(film, kind);
    const int N = film.etch_count[0] * film.etch_count[1];
    const double s = (film.etch_size[0] + film.etch_size[1]) / 2.0;
    const double h = film.gap;
    double result;
    // Without thickness the loss depends on the open fraction q alone, apart from the prefactor.
    // At q = 0.25 the bracket is 0.9375 + 2.7726 - 3 = 0.710; at q = 1 it is zero, as nothing is
    // left to squeeze the gas.
    if (near_zero(film.thick)) {
        const double A = pi * film.len_a * film.len_a;
        const double q = N * s * s / A;
        result = (q * (4.0 - q) - 2.0 * std::log(q) - 3.0) * 1.5 * gas.viscos() * A * A /
                 (pi * N * h * h * h);
    } else {
        result = perforation_damping(gas, s, (film.etch_space[0] + film.etch_space[1]) / 2.0, N,
                                     film.thick, h);
    }
    result *= sqfactor;
    if (kind == 2 || tiny(result)) return result;
    const double solid = disc_squeeze_film(film, 2);
    if (tiny(solid)) return result;
    return result * disc_squeeze_film(film, 3) / solid;
}

void perforated_disc_squeeze_ac(const FilmGeometry& film, int kind, double* damping,
                                double* stiffness, double omega) {
    *damping = *stiffness = 0.0;
    if ((kind != 2 && kind != 3) || face_degenerate(film, film.params->factor[factor_sqfactor]))
        return;
    if (has_holes(film)) {
        // A perforated face gives pure damping here: omega has no effect and no stiffness is
        // reported, because the holes let the gas escape.
        if (kind == 2) *damping = perforated_disc_squeeze(film, 2);
        return;
    }
    disc_squeeze_film_ac(film, stiffness, damping, kind, omega);
}

// Does not use face_degenerate, which would reject the zero gap that circ_film passes; only
// radius, viscosity and scale matter here.
void disc_free_drag(const FilmGeometry& film, double* in_plane, double* normal) {
    *in_plane = *normal = 0.0;
    const double scale = film.params->factor[factor_drag_scale];
    const double mu = film.params->viscos();
    if (near_zero(film.len_a) || near_zero(mu) || near_zero(scale)) return;
    *in_plane = scale * film.len_a * mu * 32.0 / 3.0;
    *normal = scale * film.len_a * mu * 32.0;
}

// Adds to rf and kf without clearing them, so the caller zeroes both once and calls this per face.
// A null kf drops the stiffness terms.
void disc_surface_film_add(const FilmGeometry& film, double rf[6], double kf[6], double omega) {
    double slide = 0.0, twist = 0.0;
    disc_slide_film(film, &slide, &twist);
    rf[0] += slide;
    rf[1] += slide;
    rf[5] += twist;
    double c = 0.0, k = 0.0;
    perforated_disc_squeeze_ac(film, 2, &c, &k, omega);
    rf[2] += c;
    if (kf) kf[2] += k;
    // c and k can be reused because the callee zeroes its outputs before anything else.
    perforated_disc_squeeze_ac(film, 3, &c, &k, omega);
    rf[3] += c;
    rf[4] += c;
    if (kf) {
        kf[3] += k;
        kf[4] += k;
    }
}

void RPLATEgroupID(ModelHeader* models) {
    group_defaults(models);
    std::vector<RPlateInstance*> members;
    // The counter is the largest id in use, hence the inclusive bound. Plates with the default id
    // -1 are never matched. A group that fails a check is passed over, and its plates keep the
    // individual sizes from group_defaults.
    for (int id = 0; id <= rplate_group_counter(); id++) {
        int ends[2];
        if (group_members(models, id, members, ends) < 2) continue;
        Group group;
        if (!group_order(members, ends, group)) continue;
        group_assign(group, group_merge(group), id);
    }
}
