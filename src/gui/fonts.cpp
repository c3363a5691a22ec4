/*
 * Builds the interface's two fonts: a monospaced 9-point edit-box font and a 12-pixel sans-serif
 * interface font, each from a list of families tried in order.
 */
#include "fonts.h"

#include <QStringList>

namespace qalcor {

QFont editBoxFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Fixedsys"), QStringLiteral("Noto Sans Mono CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    // Asks Qt to draw the glyphs without text shaping where the font allows it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont interfaceFont() {
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace qalcor
