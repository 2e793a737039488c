// The analyses' progress lines: the same text as printf makes of them on both streams, the error
// stream alone in server mode, and a held error stream that writes only when flushed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <string>

#include "simulator/core/progress.h"

namespace {

// Runs each progress writer with both standard streams captured and compares the text with what
// the C library's formatting gives for the same values, or with a literal. The choice of streams
// is a process-wide switch, so the test that turns it off turns it on again. The held stream is
// checked in a child process, which replaces its error descriptor with a pipe and reads the other
// end before and after the flush.
std::string printed(const char* format, auto... values) {
    // Longer text would be cut off at this size, which is why the 600-character cases below build
    // their expected text by joining strings.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

struct Captured {
    std::string out, err;
};

Captured captured(auto write) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    write();
    // Flushed while the capture is still active, so text waiting in the stdio buffers is counted.
    std::fflush(stdout);
    std::fflush(stderr);
    Captured c;
    c.out = testing::internal::GetCapturedStdout();
    c.err = testing::internal::GetCapturedStderr();
    return c;
}

TEST(ProgressLines, read_as_printf_writes_them_on_both_streams) {
    const double inf = std::numeric_limits<double>::infinity();
    // Covers signed zeros, the smallest and largest doubles, the non-finite values, and numbers
    // near a rounding tie: 9.999999995e-3 has one digit more than %.8e keeps, and rounding it up
    // carries into the exponent.
    const double values[] = {0.0,  -0.0,   1e-9,     4e-13,    1.0000000049999999e-9,
                             9.999999995e-3, 2.5e-10, -1.5e300, 5e-324,    1.7976931348623157e308,
                             inf, -inf,   std::nan("")};
    for (double value : values) {
        const std::string expected = printed("time = %.8e - Analyzing...\n", value);
        const Captured c =
            captured([&] { progress_value_line("time = ", value, " - Analyzing...\n"); });
        EXPECT_EQ(c.out, expected) << value;
        EXPECT_EQ(c.err, expected) << value;
    }
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It has
    // no positive counterpart, so a writer that simply negates the number would overflow on it.
    for (int count : {0, 2, -7, 2147483647, -2147483647 - 1}) {
        const std::string expected = printed("--> converged: number of iteration = %d\n", count);
        const Captured c =
            captured([&] { progress_count_note("--> converged: number of iteration = ", count); });
        // The iteration note goes to the error stream alone even while both streams are on.
        EXPECT_EQ(c.out, "");
        EXPECT_EQ(c.err, expected) << count;
    }
    const struct {
        double value;
        const char* unit;
    } sweeps[] = {{0.25, "V"}, {-3e-6, "A"}, {1e3, ""}};
    for (const auto& s : sweeps) {
        const std::string expected = printed("sweep = %.8e [%s] - Analyzing...\n", s.value, s.unit);
        // The writer takes a single text after the value, so unit and ending are joined first. The
        // empty unit leaves "[]" in the line.
        const std::string after = std::string(" [") + s.unit + "] - Analyzing...\n";
        const Captured c = captured([&] { progress_value_line("sweep = ", s.value, after.c_str()); });
        EXPECT_EQ(c.err, expected) << s.unit;
    }
    const Captured op = captured([] { progress_line("DC Operating Analysis ...\n"); });
    EXPECT_EQ(op.out, "DC Operating Analysis ...\n");
    // Conversions the quick path leaves alone, and a text beyond the stack buffer.
    const Captured other = captured([] { progress_line("%5.2f %s|%d%%\n", 3.14159, "pi", 7); });
    EXPECT_EQ(other.err, printed("%5.2f %s|%d%%\n", 3.14159, "pi", 7));
    const std::string long_unit(600, 'u');
    const Captured wide = captured([&] { progress_line("[%s]\n", long_unit.c_str()); });
    EXPECT_EQ(wide.err, "[" + long_unit + "]\n");
    const std::string long_after = " [" + long_unit + "]\n";
    const Captured wide_value =
        captured([&] { progress_value_line("sweep = ", 0.5, long_after.c_str()); });
    EXPECT_EQ(wide_value.err, "sweep = 5.00000000e-01" + long_after);
}

TEST(ProgressLines, in_server_mode_go_to_the_error_stream_alone) {
    progress_output_set(false);
    const Captured c =
        captured([] { progress_value_line("time = ", 1e-9, " - Analyzing...\n"); });
    // Restored at once, since the other tests in this process expect both streams.
    progress_output_set(true);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err, "time = 1.00000000e-09 - Analyzing...\n");
}

// What the read end of the pipe holds now.
std::string drained(int descriptor) {
    std::string text;
    char chunk[256];
    // The read end is non-blocking, so an empty pipe returns -1 and ends the loop instead of
    // waiting for a writer.
    for (ssize_t n; (n = read(descriptor, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

// Runs in a process of its own (the death test's re-executed child), since the error stream may
// take its buffer only before anything was written to it.
void held_stream_check() {
    int ends[2];
    // Exit code 2 tells a failed preparation from a failed check, which exits with 1.
    if (pipe(ends) != 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) std::exit(2);
    // Error output goes into the pipe from here on. Three short lines fit in it, so the flush does
    // not block although nobody is reading yet.
    dup2(ends[1], 2);
    progress_output_set(false);
    progress_stream_hold();
    progress_value_line("time = ", 2e-9, " - Analyzing...\n");
    // Written directly through stdio to show that other messages keep their place between the held
    // lines.
    std::fputs("Warning: a message between two lines\n", stderr);
    progress_value_line("time = ", 3e-9, " - Analyzing...\n");
    const std::string before_flush = drained(ends[0]);
    progress_flush();
    const std::string after_flush = drained(ends[0]);
    const bool held = before_flush.empty();
    const bool whole = after_flush == "time = 2.00000000e-09 - Analyzing...\n"
                                      "Warning: a message between two lines\n"
                                      "time = 3.00000000e-09 - Analyzing...\n";
    // Reported on standard output because the error stream now leads into the pipe.
    std::printf("before the flush: [%s]\nafter it: [%s]\n", before_flush.c_str(),
                after_flush.c_str());
    std::exit(held && whole ? 0 : 1);
}

TEST(ProgressLines, held_error_stream_writes_in_order_when_flushed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(held_stream_check(), testing::ExitedWithCode(0), "");
}

} // namespace
