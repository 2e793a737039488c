#include "simulator/util/text_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Texts short and long (a long one gets a block of its own) keep their bytes while others are
// made and released around them, and storage released is handed out again.
TEST(TextPool, TextsKeepTheirBytesWhileOthersComeAndGo) {
    std::vector<std::string> expected;
    std::vector<char*> texts;
    auto make = [&](std::size_t size, char fill) {
        char* text = text_pool_allocate(size);
        std::memset(text, fill, size);
        text[size] = '\0';
        texts.push_back(text);
        expected.emplace_back(size, fill);
    };
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < 20000; i++)
            make(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
        make(std::size_t{1} << 20, 'L');
        make(0, 'x');
        // Release every other text, then check the rest.
        for (std::size_t i = 0; i < texts.size(); i += 2) {
            text_pool_release(texts[i]);
            texts[i] = nullptr;
        }
        for (std::size_t i = 0; i < texts.size(); i++) {
            if (texts[i]) {
                EXPECT_EQ(std::string(texts[i]), expected[i]) << i;
            }
        }
        for (char* text : texts)
            text_pool_release(text);
        texts.clear();
        expected.clear();
    }
    text_pool_release(nullptr);
}

} // namespace
