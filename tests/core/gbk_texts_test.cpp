#include "text/gbk_texts.h"

#include <gtest/gtest.h>

#include "handlers/keypad.h"
#include "text/gbk_codec.h"

namespace qalcor {
namespace {

// Each of the program's GBK texts says what its readable form says.
TEST(GbkTexts, EveryTextDecodesToItsReadableForm) {
    for (const texts::Decoded& text : texts::kAllTexts) {
        EXPECT_EQ(gbkToUtf8(text.gbk), text.utf8);
        EXPECT_EQ(utf8ToGbk(text.utf8).value(), text.gbk) << text.utf8;
    }
}

// What a key inserts is GBK: the π key inserts the GBK π, never its UTF-8 bytes.
TEST(GbkTexts, KeyTextsAreGbk) {
    for (const KeyDescription& key : keypadKeys()) {
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(key.text)).value(), key.text) << key.control;
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(key.freshForm)).value(), key.freshForm) << key.control;
    }
    bool piFound = false;
    for (const KeyDescription& key : keypadKeys())
        piFound = piFound || key.text == texts::kPiText;
    EXPECT_TRUE(piFound);
}

}  // namespace
}  // namespace qalcor
