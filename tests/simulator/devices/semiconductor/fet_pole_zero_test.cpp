// The pole-zero load of both FETs: the AC load's conductances, and its capacitive parts taken at
// the complex frequency instead of j omega.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "semiconductor_bench.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// The bias is settled once, then the same operating point is loaded twice. Only a capacitance can
// tell the two loads apart: at s = sigma + j omega it must keep its imaginary part omega C and add
// sigma C to the real part, while conductances stay as they were.
TEST(FetPoleZero, LoadIsTheAcLoadAtAComplexFrequency) {
    const double omega = 2e8, sigma = -5e7;
    for (const char* device : {"JFET", "MES"}) {
        SCOPED_TRACE(device);
        SemiconductorBench bench;
        ModelHeader* model = bench.model(device);
        for (const auto& [keyword, value] : std::vector<std::pair<const char*, double>>{
                 {"rd", 100.0}, {"rs", 20.0}, {"cgs", 2e-12}, {"cgd", 1e-12}, {"lambda", 0.02}})
            bench.set_model(model, keyword, value);
        InstanceHeader* j = bench.add(device, "j1", {"d", "g", "s"});
        bench.set(j, "area", 2.0);
        ASSERT_EQ(bench.setup(), err_none);
        std::vector<double> x = bench.zero_solution();
        auto put = [&](const char* node, double v) {
            x[static_cast<size_t>(bench.unknown(node))] = v;
        };
        put("d", 3.0);
        put("j1#drain", 3.0);
        put("g", -0.8);
        ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
        ASSERT_EQ(bench.load(x, mode_ac | init_small_signal), err_none);
        ASSERT_EQ(bench.ac_load(omega), err_none);
        std::vector<int> nodes = {bench.unknown("d"), bench.unknown("g"), bench.unknown("s"),
                                  bench.unknown("j1#drain"), bench.unknown("j1#source")};
        // The entries are stored row by row over the five nodes, so index 3 is row "d", column
        // "j1#drain": minus area over rd, or -0.02.
        std::vector<ComplexValue> ac;
        for (int row : nodes)
            for (int col : nodes)
                ac.push_back(bench.ac_entry(row, col));
        // The series resistances times the area, in both loads.
        EXPECT_DOUBLE_EQ(ac[3].real, -2.0 / 100.0);

        // The AC values survive only in the copied vector; clearing keeps them from mixing with
        // the second load.
        sparse_clear(bench.circuit->matrix);
        ComplexValue s{sigma, omega};
        ASSERT_EQ(device_array[model->type]->pz_load(model, bench.circuit, &s), err_none);
        size_t k = 0;
        for (int row : nodes)
            for (int col : nodes) {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
                const ComplexValue pz = bench.ac_entry(row, col), a = ac[k++];
                // With these numbers sigma / omega is -0.25, so 1 pF shows 2e-4 in the imaginary
                // part and must shift the real part by -5e-5.
                const double cap = a.imag / omega;
                EXPECT_NEAR(pz.imag, a.imag, 1e-12 * std::fabs(a.imag) + 1e-30);
                EXPECT_NEAR(pz.real, a.real + cap * sigma, 1e-12 * std::fabs(a.real) + 1e-24);
            }
    }
}

} // namespace
