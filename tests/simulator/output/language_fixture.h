// The output side with the front end's number reader, no user functions, and helpers that make
// plots and vectors and evaluate expressions of the vector language.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "output_fixture.h"
#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/user_functions.h"
#include "simulator/shell/shell_variables.h"

class LanguageTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        user_functions_reset();
        output_services.numparse = static_cast<std::optional<double> (*)(const char**)>(numparse);
    }
    void TearDown() override {
        trees().reset();
        user_functions_reset();
        OutputTest::TearDown();
    }

    // A new current plot of that name.
    static PlotRecord* add_plot(const std::string& name) {
        PlotRecord* plot = plot_add(plot_new(name));
        plot_make_current(plot);
        plot->title = "test circuit";
        plot->date = "today";
        return plot;
    }

    static VectorRecord* add_real(PlotRecord* plot, const std::string& name,
                                  std::vector<double> values, int type = vtype_notype) {
        auto v = std::make_unique<VectorRecord>();
        v->name = name;
        v->type = type;
        v->flags = vector_real | vector_permanent;
        v->length = static_cast<int>(values.size());
        v->real_data = std::move(values);
        v->plot = plot;
        return vec_new(std::move(v));
    }

    static VectorRecord* add_complex(PlotRecord* plot, const std::string& name,
                                     std::vector<ComplexValue> values, int type = vtype_notype) {
        auto v = std::make_unique<VectorRecord>();
        v->name = name;
        v->type = type;
        v->flags = vector_complex | vector_permanent;
        v->length = static_cast<int>(values.size());
        v->complex_data = std::move(values);
        v->plot = plot;
        return vec_new(std::move(v));
    }

    // The value of the first expression of the text (checked), or null.
    static VectorRecord* evaluate(const std::string& text) {
        trees() = parse_expression_text(text, true);
        return trees() ? ft_evaluate(trees().get()) : nullptr;
    }

    // The elements of a vector as complex numbers.
    static std::vector<std::complex<double>> elements(const VectorRecord* v) {
        std::vector<std::complex<double>> result;
        for (int i = 0; i < v->length; i++)
            result.emplace_back(v->is_real() ? v->real_data[i] : v->complex_data[i].real,
                                v->is_real() ? 0.0 : v->complex_data[i].imag);
        return result;
    }

    static std::vector<double> reals(const VectorRecord* v) {
        std::vector<double> result;
        for (const auto& z : elements(v))
            result.push_back(z.real());
        return result;
    }

    // Runs a command the way the command loop does: the handler, then the collection.
    template <typename Handler> static void run(Handler handler, const WordList& words) {
        handler(words);
        vec_gc();
    }

    static VectorRecord* find(PlotRecord* plot, const std::string& name) {
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
            if (v->name == name) return v;
        return nullptr;
    }

    static void set_int(const std::string& name, int value) {
        variables()[name] = VariableRecord::of_int(name, value);
    }
    static void set_real(const std::string& name, double value) {
        variables()[name] = VariableRecord::of_real(name, value);
    }

    // The end of a command: the held trees go, then the temporary vectors.
    static void collect() {
        trees().reset();
        vec_gc();
    }

    static ParseTree& trees() {
        static ParseTree held;
        return held;
    }
};

// Every element within a relative (or, near zero, absolute) tolerance.
inline void expect_near_all(const std::vector<std::complex<double>>& got,
                            const std::vector<std::complex<double>>& expected,
                            double tolerance = 1e-9) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
        const double scale = std::max(1.0, std::abs(expected[i]));
        EXPECT_NEAR(got[i].real(), expected[i].real(), tolerance * scale) << "element " << i;
        EXPECT_NEAR(got[i].imag(), expected[i].imag(), tolerance * scale) << "element " << i;
    }
}
