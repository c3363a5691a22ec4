#include "entry/working_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace qalcor {
namespace {

// Texts on either side of what the object holds inside itself keep their bytes through
// every copy and move, whether they were copied in, taken over or written in place.
TEST(WorkingText, KeepsItsBytesInsideAndOutside) {
    for (const std::size_t size : {0, 1, 119, 120, 121, 5000}) {
        std::string bytes(size, 'a');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('0' + i % 10);
        WorkingText copied(bytes);
        WorkingText taken{std::string(bytes)};
        WorkingText written;
        bytes.copy(written.prepare(size), size);
        for (const WorkingText* text : {&copied, &taken, &written}) {
            EXPECT_EQ(*text, bytes) << size;
            EXPECT_EQ(text->size(), size);
            WorkingText copy(*text);
            WorkingText moved(std::move(copy));
            EXPECT_EQ(moved, bytes) << size;
            WorkingText assigned(TextView("other"));
            assigned = moved;
            EXPECT_EQ(assigned, bytes) << size;
            assigned = WorkingText(TextView("short again"));
            EXPECT_EQ(assigned, TextView("short again"));
        }
    }
}

}  // namespace
}  // namespace qalcor
