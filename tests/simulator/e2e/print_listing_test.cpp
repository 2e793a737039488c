// The batch listing of a deck's ".print" line: tarnsim -b prints the transient results as a
// table with the time column, one column per expression and one row per time point.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "tarnsim_process.h"

namespace {

TEST(PrintListing, TransientPrintLineGivesAColumnTable) {
    WorkFolder folder;
    folder.copy_deck("print_tran.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "print_tran.cir"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    const std::string dashes(80, '-');
    const std::string header =
        dashes + "\nIndex   time            v(out)          v(in)-v(out)    \n" + dashes + "\n";
    const size_t table = out.find(header);
    ASSERT_NE(table, std::string::npos) << out;
    EXPECT_NE(out.find("Transient Analysis  "), std::string::npos);

    std::istringstream rows(out.substr(table + header.size()));
    const std::regex row(R"((\d+)\t(\S+)\t(\S+)\t(\S+)\t)");
    std::string line;
    int count = 0;
    double last_time = -1;
    while (std::getline(rows, line) && !line.empty()) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        EXPECT_EQ(std::stoi(m[1]), count);
        const double time = std::stod(m[2]), v_out = std::stod(m[3]), v_r = std::stod(m[4]);
        EXPECT_GT(time, last_time);
        // The capacitor charges through the resistor with tau = 1 ms.
        EXPECT_NEAR(v_out, 1.0 - std::exp(-time / 1e-3), 5e-3) << line;
        if (time > 0) {
            EXPECT_NEAR(v_out + v_r, 1.0, 1e-6) << line;
        }
        last_time = time;
        count++;
    }
    EXPECT_GE(count, 5);
    EXPECT_NEAR(last_time, 1e-3, 1e-12);
}

} // namespace
