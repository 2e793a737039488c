// The bipolar transistor's noise generators and the Taylor blocks of its distortion products.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/bjt.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_noise.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace semiconductor::bjt {

namespace {

// Divides plain partial derivatives by their factorials, in the member order of Taylor3, which is
// positional and puts x2z before x2y. Voltages and currents both carry the factor `type`, so it
// appears squared at first order, cubed at second and to the fourth power at third; only the
// second-order terms keep it.
Taylor3 taylor3(const DerivRecord& d, double type) {
    return {d.dp,
            d.dq,
            d.dr,
            type * d.dpp / 2,
            type * d.dqq / 2,
            type * d.drr / 2,
            type * d.dpq,
            type * d.dqr,
            type * d.dpr,
            d.dppp / 6,
            d.dqqq / 6,
            d.drrr / 6,
            d.dppr / 2,
            d.dppq / 2,
            d.dqqr / 2,
            d.dpqq / 2,
            d.dprr / 2,
            d.dqrr / 2,
            d.dpqr};
}

// Takes just the derivatives in the first two variables, so a record passed here must not depend
// on the third.
Taylor2 taylor2(const DerivRecord& d, double type) {
    return {d.dp,       d.dq,       type * d.dpp / 2, type * d.dqq / 2, type * d.dpq,
            d.dppp / 6, d.dqqq / 6, d.dppq / 2,       d.dpqq / 2};
}

// The load's depletion charge (tangent extension above fc_pb) as a one-variable series.
Taylor1 depletion_taylor(double v, double cz, double pb, double mj, double fc_pb, double cap_f2,
                         double cap_f3, double type) {
    // A zero capacitance returns before `pb` is used as a divisor.
    if (cz == 0.0) return {};
    if (v < fc_pb) {
        const double arg = 1.0 - v / pb;
        const double sarg = std::exp(-mj * std::log(arg));
        // With C = cz (1 - v/pb)^-mj, c2 is C'/2 and c3 is C''/6. For cz = 1, pb = 1, mj = 0.5 and
        // v = 0 this gives c1 = 1, c2 = 0.25 and c3 = 0.25 * 1.5 / 3 = 0.125.
        const double c2 = cz * sarg * mj / (2.0 * pb * arg);
        return {cz * sarg, type * c2, c2 * (mj + 1.0) / (3.0 * pb * arg)};
    }
    // Here the capacitance is linear in v, so its slope gives a constant c2 and the third order
    // vanishes.
    return {cz / cap_f2 * (cap_f3 + mj * v / pb), type * cz * mj / (2.0 * pb * cap_f2), 0.0};
}

// A transport diode of the load (exponential above -5 vtn, its linear reverse form below).
DerivRecord diode_record(int variable, double v, double csat, double vtn, double gmin) {
    // `variable` selects the derivative slot (0, 1 or 2) that v occupies, so one diode can be
    // expanded in different variables.
    if (v > -5.0 * vtn) {
        const double e = csat * std::exp(v / vtn);
        return deriv_of(variable, e - csat + gmin * v, e / vtn + gmin, e / (vtn * vtn),
                        e / (vtn * vtn * vtn));
    }
    // The current is -csat + gmin v, but the slope handed on is the chord conductance g = i/v; v
    // is well below zero here, so the division holds. Higher orders are zero.
    const double g = -csat / v + gmin;
    return deriv_of(variable, g * v, g, 0.0, 0.0);
}

// A leakage diode of the load, with the main diode's boundary.
DerivRecord leakage_record(int variable, double v, double c, double vtl, double vtn) {
    // An absent leakage diode becomes a zero record, so the sums below can include it
    // unconditionally.
    if (c == 0.0) return deriv_constant(0.0);
    // The switch is tested against vtn while the exponential uses vtl, so both diodes of a
    // junction change form at the same voltage.
    if (v > -5.0 * vtn) {
        const double e = c * std::exp(v / vtl);
        return deriv_of(variable, e - c, e / vtl, e / (vtl * vtl), e / (vtl * vtl * vtl));
    }
    return deriv_of(variable, -c, -c / v, 0.0, 0.0);
}

// The sum is built in a local record and returned by value, so the result may be assigned to one
// of the terms, as the collector current does below.
DerivRecord weighted_sum(std::initializer_list<std::pair<double, const DerivRecord*>> terms) {
    DerivRecord sum = deriv_constant(0.0), scaled{};
    for (const auto& [weight, term] : terms) {
        deriv_scale(&scaled, term, weight);
        deriv_add(&sum, &sum, &scaled);
    }
    return sum;
}

// The current through the base resistance as a series in its voltage when the resistance falls
// with the base current: the voltage i R(i) expanded at the base current and reverted.
void base_resistance_series(BJTInstance& q, double cb, double rbpr, double rbpi, double xjrb,
                            double type) {
    // Slot 0 stands for the base current itself here, not vbe, hence the unit first derivative.
    DerivRecord i = deriv_of(0, cb, 1.0, 0.0, 0.0), a{};
    deriv_scale(&a, &i, 1.0 / xjrb);
    // The floor keeps sqrt(a) and z away from zero, where the divisions below would be 0/0. It
    // also replaces the record by a constant, so the resistance loses its dependence on current
    // and the second and third orders come out zero.
    if (a.value < 1e-9) a = deriv_constant(1e-9);
    DerivRecord root = a, sqrt_a{}, z{}, tz{}, t{}, u{};
    deriv_scale(&root, &a, 14.59025);
    root.value += 1.0;
    deriv_sqrt(&root, &root);
    root.value -= 1.0;
    deriv_scale(&root, &root, 1.0 / 2.4317);
    deriv_sqrt(&sqrt_a, &a);
    deriv_div(&z, &root, &sqrt_a);
    deriv_tan(&tz, &z);
    // From here t becomes R(i) = rbpr + 3 rbpi (tan z - z) / (z tan² z), with its derivatives in
    // i.
    t = weighted_sum({{1.0, &tz}, {-1.0, &z}});
    deriv_mult(&u, &tz, &tz);
    deriv_mult(&u, &u, &z);
    deriv_div(&t, &t, &u);
    deriv_scale(&t, &t, 3.0 * rbpi);
    t.value += rbpr;
    DerivRecord vbb{};
    deriv_mult(&vbb, &i, &t);
    // These are the coefficients of v = v1 i + v2 i² + v3 i³ about the operating point.
    const double v1 = vbb.dp, v2 = vbb.dpp / 2.0, v3 = vbb.dppp / 6.0;
    q.disto_ibb = {};
    // The reversion divides by powers of v1. With a zero slope the coefficients stay cleared, so
    // the branch adds no distortion, and the caller gets no error, just the printed message.
    if (v1 == 0.0) {
        std::fputs("\nd_vbb.d1_p = 0 in base spread resistance calculations\n", stdout);
        return;
    }
    q.disto_ibb.z = 1.0 / v1;
    // Series reversion: for v1 = 2, v2 = 1, v3 = 0 the results are z = 0.5, z2 = -0.125 (npn) and
    // z3 = 2/32 = 0.0625, which matches i = sqrt(1 + v) - 1.
    q.disto_ibb.z2 = type * -v2 / (v1 * v1 * v1);
    q.disto_ibb.z3 = (2.0 * v2 * v2 - v1 * v3) / (v1 * v1 * v1 * v1 * v1);
}

// Taylor coefficients of the load's currents and charges at the operating point.
void bjt_disto_setup(const BJTModel& m, BJTInstance& q, const CircuitRecord* circuit) {
    const double type = m.type;
    const double vt = const_k_over_q * q.temp;
    const double gmin = circuit->gmin;
    const double area = q.area;
    const double csat = q.t_is * area;
    const double rbpr = m.rbm / area;
    // The part of the base resistance that varies with bias. With rb = 100, rbm = 20 and area = 2,
    // rbpr is 10 and rbpi is 40.
    const double rbpi = m.rb / area - rbpr;
    const double oik = m.invrollofff / area, oikr = m.invrolloffr / area;
    const double c2 = q.t_ise * area, c4 = q.t_isc * area;
    const double xjrb = m.irb * area;
    auto v = [&](int node) { return solution_at(circuit, node); };
    const int cp = q.col_prime_node, bp = q.base_prime_node, ep = q.emit_prime_node;
    // Multiplying by `type` lets the npn equations serve both polarities; taylor3, taylor2 and
    // depletion_taylor put the sign back into the second order.
    const double vbe = type * (v(bp) - v(ep)), vbc = type * (v(bp) - v(cp));
    const double vbx = type * (v(q.base_node()) - v(cp)), vcs = type * (v(q.subst_node()) - v(cp));
    const double vbb = type * (v(q.base_node()) - v(bp));
    const double vtn_f = m.nf * vt, vtn_r = m.nr * vt;

    const DerivRecord cbe_x = diode_record(0, vbe, csat, vtn_f, gmin);
    // The same forward diode in slot 2, the delayed vbe. The collector current's numerator uses
    // this copy, while base charge, base current and stored charge use the undelayed one.
    const DerivRecord cbe_z = diode_record(2, vbe, csat, vtn_f, gmin);
    const DerivRecord cbc_y = diode_record(1, vbc, csat, vtn_r, gmin);
    const DerivRecord cben_x = leakage_record(0, vbe, c2, m.ne * vt, vtn_f);
    const DerivRecord cbcn_y = leakage_record(1, vbc, c4, m.nc * vt, vtn_r);

    DerivRecord base = deriv_constant(1.0 - m.invearlyvoltf * vbc - m.invearlyvoltr * vbe);
    // The expression is linear in vbe and vbc, so setting two first derivatives completes the
    // record.
    base.dp = -m.invearlyvoltr;
    base.dq = -m.invearlyvoltf;
    DerivRecord q1{}, qb{};
    deriv_inverse(&q1, &base);
    // Without roll-off the root below would be 1 and qb would equal q1, so the shortcut gives the
    // same result.
    if (oik == 0.0 && oikr == 0.0) {
        qb = q1;
    } else {
        DerivRecord arg = weighted_sum({{4.0 * oik, &cbe_x}, {4.0 * oikr, &cbc_y}});
        arg.value += 1.0;
        DerivRecord root = deriv_constant(1.0);
        // For a zero or negative argument the root stays the constant 1, giving qb = q1.
        // Otherwise, an argument of 9 gives a root of 3 and qb = q1 (1 + 3) / 2 = 2 q1.
        if (arg.value > 0.0) deriv_sqrt(&root, &arg);
        root.value += 1.0;
        deriv_mult(&qb, &q1, &root);
        deriv_scale(&qb, &qb, 0.5);
    }

    DerivRecord ic = weighted_sum({{1.0, &cbe_z}, {-1.0, &cbc_y}});
    // The division must come before the next sum: base charge modulates the transport current
    // alone, not the reverse base and leakage currents.
    deriv_div(&ic, &ic, &qb);
    ic = weighted_sum({{1.0, &ic}, {-1.0 / q.t_br, &cbc_y}, {-1.0, &cbcn_y}});
    q.disto_ic = taylor3(ic, type);
    const DerivRecord ib = weighted_sum(
        {{1.0 / q.t_bf, &cbe_x}, {1.0, &cben_x}, {1.0 / q.t_br, &cbc_y}, {1.0, &cbcn_y}});
    q.disto_ib = taylor2(ib, type);

    q.disto_ibb = {};
    if (rbpr != 0.0 || rbpi != 0.0) {
        if (ib.value == 0.0) {
            q.disto_ibb.z = rbpr != 0.0 ? 1.0 / rbpr : 0.0;
        } else if (m.irb == 0.0 || rbpi == 0.0) {
            // The resistance is rbpr + rbpi / qb, and the current is vbb over that. It depends on
            // vbe and vbc through qb and on vbb directly, so mixed terms arise. The other branch
            // divides by irb and must not be reached when it is zero.
            DerivRecord r{}, gx{};
            deriv_inverse(&r, &qb);
            deriv_scale(&r, &r, rbpi);
            r.value += rbpr;
            deriv_inverse(&gx, &r);
            const DerivRecord w = deriv_of(2, vbb, 1.0, 0.0, 0.0);
            DerivRecord ibb{};
            deriv_mult(&ibb, &gx, &w);
            q.disto_ibb = taylor3(ibb, type);
        } else {
            base_resistance_series(q, ib.value, rbpr, rbpi, xjrb, type);
        }
    }

    // The base-emitter charge: transit time (modulated like the load's) and depletion.
    DerivRecord diffusion{};
    // In forward bias the charge is tf cbe (1 + argtf) / qb; otherwise it is plain tf cbe, which
    // is also zero when tf is zero.
    if (m.tf != 0.0 && vbe > 0.0) {
        DerivRecord argtf = deriv_constant(0.0);
        if (m.xtf != 0.0) {
            argtf = deriv_constant(m.xtf);
            if (m.transtimevbcfact != 0.0) {
                DerivRecord e = deriv_of(1, vbc * m.transtimevbcfact, m.transtimevbcfact, 0, 0);
                deriv_exp(&e, &e);
                deriv_scale(&argtf, &e, m.xtf);
            }
            const double xjtf = m.itf * area;
            if (xjtf != 0.0) {
                DerivRecord sum = cbe_x, w{};
                sum.value += xjtf;
                // The factor is (cbe / (cbe + xjtf))², so at cbe = xjtf it is a quarter and argtf
                // drops to a quarter of its low-frequency-independent bias value.
                deriv_div(&w, &cbe_x, &sum);
                deriv_mult(&w, &w, &w);
                deriv_mult(&argtf, &argtf, &w);
            }
        }
        argtf.value += 1.0;
        deriv_mult(&diffusion, &cbe_x, &argtf);
        deriv_div(&diffusion, &diffusion, &qb);
        deriv_scale(&diffusion, &diffusion, m.tf);
    } else {
        deriv_scale(&diffusion, &cbe_x, m.tf);
    }
    // The type is passed as 1.0 because taylor2 applies it once to the whole sum; passing the real
    // type would cancel the sign for a pnp.
    const Taylor1 qe =
        depletion_taylor(vbe, q.t_cje * area, q.t_vje, m.mje, q.t_fc_vje, m.cap_f2, m.cap_f3, 1.0);
    // Turns Taylor coefficients back into derivatives, since taylor2 divides by 2 and 6 again. The
    // charge's own value can be zero because taylor2 reads derivatives alone.
    const DerivRecord depletion = deriv_of(0, 0.0, qe.c1, 2.0 * qe.c2, 6.0 * qe.c3);
    const DerivRecord qbe = weighted_sum({{1.0, &diffusion}, {1.0, &depletion}});
    q.disto_qbe = taylor2(qbe, type);

    // xcjc splits the collector capacitance: with ctot = 4 pF and xcjc = 0.75, 3 pF sits at the
    // inner base node and 1 pF at the base terminal.
    const double ctot = q.t_cjc * area, czbc = m.xcjc * ctot;
    q.disto_qbc = depletion_taylor(vbc, czbc, q.t_vjc, m.mjc, q.t_fc_vjc, m.cap_f6, m.cap_f7, type);
    q.disto_qbx =
        depletion_taylor(vbx, ctot - czbc, q.t_vjc, m.mjc, q.t_fc_vjc, m.cap_f6, m.cap_f7, type);
    // With fc_pb = 0 and both factors 1, the linear form starts at zero bias, where its
    // capacitance cjs * area (1 + mjs v / vjs) meets the power law.
    q.disto_qcs = depletion_taylor(vcs, m.cjs * area, m.vjs, m.mjs, 0.0, 1.0, 1.0, type);
}

// Leaves out the first-order coefficients and reorders the rest: the kernel wants x2y before x2z
// and xy2 before y2z, unlike Taylor3. Both lists are positional, so a swap would compile silently.
Kernel16 kernel(const Taylor3& t) {
    return {{t.x2, t.y2, t.z2, t.xy, t.yz, t.xz, t.x3, t.y3, t.z3, t.x2y, t.x2z, t.xy2, t.y2z,
             t.xz2, t.yz2, t.xyz}};
}
// Terms containing the third variable are zero, so its value in the triple has no effect.
Kernel16 kernel(const Taylor2& t) {
    return {{t.x2, t.y2, 0, t.xy, 0, 0, t.x3, t.y3, 0, t.x2y, 0, t.xy2, 0, 0, 0, 0}};
}

} // namespace

int bjt_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
              void* noise_data, double* summed) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const BJTModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            auto state = [&](int slot) { return state0(circuit, q.state + slot); };
            const int cp = q.col_prime_node, bp = q.base_prime_node, ep = q.emit_prime_node;
            // The order fixes which entry of the instance's noise arrays belongs to which
            // generator. Flicker noise shares the base current and nodes of the base shot noise,
            // and the base resistance takes its conductance from the stored state because it
            // varies with bias.
            const NoiseGenerator generators[] = {
                {"_rc", noise_thermal, cp, q.col_node(), m.collectorconduct * q.area},
                {"_rb", noise_thermal, bp, q.base_node(), state(state_gx)},
                {"_re", noise_thermal, ep, q.emit_node(), m.emitterconduct * q.area},
                {"_ic", noise_shot, cp, ep, state(state_ic)},
                {"_ib", noise_shot, bp, ep, state(state_ib)},
                {"_1overf", noise_flicker, bp, ep, state(state_ib)},
            };
            // The first nonzero error ends the walk, leaving later instances unvisited.
            if (int error =
                    instance_noise(mode, operation, circuit, noise_data, summed, q.name, generators,
                                   6, m.kf, m.af, q.noise_ln_last, q.noise_out, q.noise_in))
                return error;
        }
    }
    return err_none;
}

int bjt_distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    // Setup has to run at the operating point before a product mode, since the products read the
    // coefficients it stores in the instances.
    if (mode != disto_setup && (mode < disto_second_harmonic || mode > disto_im_third))
        return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    // Setup needs no job; the product modes take their frequencies and responses from it.
    if (mode != disto_setup && !job) return err_internal;
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const BJTModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            if (mode == disto_setup) {
                bjt_disto_setup(m, q, circuit);
                continue;
            }
            const int b = q.base_node(), s = q.subst_node();
            const int cp = q.col_prime_node, bp = q.base_prime_node, ep = q.emit_prime_node;
            const double td = m.excessphasefactor;
            // The responses in the blocks' variables; `omega` delays the excess-phase variable,
            // `conjugate` takes the response conjugated (the f2 value of the difference products).
            struct Values {
                Triple intrinsic; // vbe, vbc, delayed vbe
                Triple plain;     // vbe, vbc, 0
                Triple base;      // vbe, vbc, the voltage across the base resistance
                Complex vbx, vcs;
            };
            auto values = [&](const DistoResponse& r, double omega, bool conjugate) {
                // A response that holds no data yields zeros instead of being indexed.
                if (r.real.empty()) return Values{};
                auto at = [&](int from, int to) {
                    const Complex value = response_at(r, from, to);
                    return conjugate ? std::conj(value) : value;
                };
                const Complex x = at(bp, ep), y = at(bp, cp);
                // The delay is a rotation by -omega td: at omega td = pi/2, z = -j x. The omega
                // passed in must be that of the response itself.
                const Complex z = td != 0.0 ? x * std::polar(1.0, -omega * td) : x;
                return Values{{x, y, z}, {x, y, 0.0}, {x, y, at(b, bp)}, at(b, cp), at(s, cp)};
            };
            const double w1 = job->omega1, w2 = job->omega2;
            const Values v1 = values(job->h1, w1, false);
            const Values v11 = values(job->h11, 2.0 * w1, false);
            // A conjugated response belongs to the frequency -w2, so the negated omega turns the
            // delay the other way, giving the conjugate of the delayed value.
            const Values v2 = values(job->h2, mode == disto_sum ? w2 : -w2, mode != disto_sum);
            const Values v12 = values(job->h1m2, w1 - w2, false);
            // The member pointer picks the same triple from all four responses, keeping the
            // kernel's variables and the values in step.
            auto product = [&](const Kernel16& k, Triple Values::*triple) {
                return disto_product3(mode, k, v1.*triple, v2.*triple, v11.*triple, v12.*triple);
            };
            auto one = [&](const Taylor1& t, auto pick) {
                return disto_product1(mode, t.c2, t.c3, pick(v1), pick(v2), pick(v11), pick(v12));
            };
            const double omega = circuit->omega;
            // The node pairs below follow the directions in which the coefficients' currents and
            // voltages were defined, so swapping a pair would flip the sign of that product.
            disto_stamp(circuit, cp, ep, product(kernel(q.disto_ic), &Values::intrinsic));
            disto_stamp(circuit, bp, ep, product(kernel(q.disto_ib), &Values::plain));
            // False just when rb and rbm are both zero; rb = 100 with rbm = 0 still stamps. In the
            // skipped case setup has left disto_ibb zero.
            if (m.rbm != 0.0 || m.rbm != m.rb)
                disto_stamp(circuit, b, bp, product(kernel(q.disto_ibb), &Values::base));
            // Charge products go through charge_current with the circuit's present omega before
            // stamping, whereas the conduction products above are stamped directly.
            disto_stamp(circuit, bp, ep,
                        charge_current(omega, product(kernel(q.disto_qbe), &Values::plain)));
            disto_stamp(
                circuit, bp, cp,
                charge_current(omega, one(q.disto_qbc, [](const Values& v) { return v.plain.y; })));
            // This part of the collector charge hangs on the base terminal, so it responds to vbx,
            // which includes the drop across the base resistance.
            disto_stamp(circuit, b, cp, charge_current(omega, one(q.disto_qbx, [](const Values& v) {
                                                           return v.vbx;
                                                       })));
            disto_stamp(circuit, s, cp, charge_current(omega, one(q.disto_qcs, [](const Values& v) {
                                                           return v.vcs;
                                                       })));
        }
    }
    return err_none;
}

} // namespace semiconductor::bjt
