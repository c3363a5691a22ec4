/*
 * Converts between widget text (UTF-16) and the GBK bytes the handlers use. GbkLayout walks a
 * string once: ASCII is written as is, line breaks become CR LF, and every other code point goes
 * through a cached converter. For each UTF-16 position it records the byte offset where that
 * position starts and whether it lies on a character boundary, and the two search methods map byte
 * ranges back to widget positions. fromGbk goes the other way and folds CR LF back to '\n'.
 */
#include "gui/qt_gbk.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "text/gbk_codec.h"

namespace qalcor {

namespace {

// GBK bytes of one code point; the cache spares the converter repeated characters, and the
// converter is the caller's, or opened once per text on its first character beyond ASCII.
TextView encodeCodePoint(char32_t cp, std::unordered_map<char32_t, Text>& cache, GbkCodec* kept,
                         std::optional<GbkCodec>& own) {
    // A repeated character reuses its stored bytes without asking the converter again.
    auto it = cache.find(cp);
    if (it != cache.end()) return it->second;
    const QString single = QString::fromUcs4(&cp, 1);
    const QByteArray utf8 = single.toUtf8();
    GbkCodec* codec = kept;
    // The caller's converter is used when given. Otherwise one is constructed in `own` on first
    // need and reused for the rest of the text.
    if (codec == nullptr) codec = own ? &*own : &own.emplace();
    const auto gbk = codec->toGbkAsTyped(std::string_view(utf8.constData(), utf8.size()));
    // A code point the converter cannot encode is cached, and written, as kUnencodable.
    return cache.emplace(cp, gbk ? *gbk : Text(kUnencodable)).first->second;
}

}  // namespace

GbkLayout::GbkLayout(const QString& text, GbkCodec* kept) {
    const int n = static_cast<int>(text.size());
    offsets_.assign(static_cast<std::size_t>(n) + 1, 0);
    boundary_.assign(static_cast<std::size_t>(n) + 1, true);
    std::unordered_map<char32_t, Text> cache;
    std::optional<GbkCodec> codec;
    int i = 0;
    while (i < n) {
        offsets_[static_cast<std::size_t>(i)] = static_cast<int>(bytes_.size());
        const QChar c = text.at(i);
        int units = 1;
        char32_t cp = c.unicode();
        // A lone surrogate stays a single unit and is encoded on its own.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        // Each of the three line breaks becomes two bytes. For "a\nb" the offsets come out as 0,
        // 1, 3, 4.
        if (cp == U'\n' || cp == QChar::ParagraphSeparator || cp == QChar::LineSeparator) {
            bytes_ += "\r\n";
        } else if (cp < 0x80) {
            bytes_ += static_cast<char>(cp);
        } else {
            bytes_ += encodeCodePoint(cp, cache, kept, codec);
        }
        // The low half of a pair takes the pair's start offset and is marked as not a boundary, so
        // neither search stops inside the pair.
        if (units == 2) {
            offsets_[static_cast<std::size_t>(i) + 1] = offsets_[static_cast<std::size_t>(i)];
            boundary_[static_cast<std::size_t>(i) + 1] = false;
        }
        i += units;
    }
    // The end position holds the total byte count, so byteOffset(n) equals the size of bytes_.
    offsets_[static_cast<std::size_t>(n)] = static_cast<int>(bytes_.size());
}

int GbkLayout::byteOffset(int position) const {
    const int last = static_cast<int>(offsets_.size()) - 1;
    return offsets_[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

// Scans every position and keeps the last boundary whose offset is at most byteOffset. With "a\nb"
// (offsets 0, 1, 3, 4), byte 2 maps back to position 1, the line break.
int GbkLayout::positionAtOrBefore(int byteOffset) const {
    int best = 0;
    for (std::size_t p = 0; p < offsets_.size(); ++p) {
        if (boundary_[p] && offsets_[p] <= byteOffset) best = static_cast<int>(p);
    }
    return best;
}

// Returns the first boundary whose offset reaches byteOffset, so byte 2 of "a\nb" moves on to
// position 2. An offset past the end yields the last position.
int GbkLayout::positionAtOrAfter(int byteOffset) const {
    for (std::size_t p = 0; p < offsets_.size(); ++p) {
        if (boundary_[p] && offsets_[p] >= byteOffset) return static_cast<int>(p);
    }
    return static_cast<int>(offsets_.size()) - 1;
}

Text toGbk(const QString& text) {
    return GbkLayout(text).bytes();
}

QString fromGbk(TextView gbk) {
    // Pure ASCII skips the GBK converter and is read as Latin-1 directly.
    if (isAscii(gbk)) {  // results and most entries: the same in every encoding
        QString text = QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }
    const std::string utf8 = gbkToUtf8(gbk);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace qalcor
