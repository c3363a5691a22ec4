#include "box_colours.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace qalcor {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

BoxColours boxColours(const QPalette& surrounding) {
    const QColor window = surrounding.color(QPalette::Active, QPalette::Window);
    if (window.lightness() >= 128) return {QColor(216, 216, 216), Qt::black, Qt::black};
    // A dark window: a box 18 % of the way to white, the palette's own text colour where
    // it reads well on that, white otherwise; the frame in the text colour.
    const QColor base = blend(window, Qt::white, 0.18);
    QColor text = surrounding.color(QPalette::Active, QPalette::Text);
    if (contrastRatio(text, base) < 4.5) text = Qt::white;
    return {base, text, text};
}

void applyBoxColours(QWidget& box, bool selectionAlwaysActive) {
    const QWidget* around = box.parentWidget();
    const QPalette surrounding = around ? around->palette() : QApplication::palette();
    const BoxColours colours = boxColours(surrounding);
    QPalette pal;  // no role set: what is not set here follows the surroundings
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, colours.base);
        pal.setColor(group, QPalette::Text, colours.text);
        pal.setColor(group, QPalette::WindowText, colours.frame);
    }
    if (selectionAlwaysActive) {
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
            pal.setBrush(QPalette::Active, role, surrounding.brush(QPalette::Active, role));
            pal.setBrush(QPalette::Inactive, role, surrounding.brush(QPalette::Active, role));
        }
    }
    // Setting a palette announces a palette change, which comes back here: only a real
    // difference is set.
    const QPalette current = box.palette();
    bool same = true;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (pal.isBrushSet(g, r) && pal.brush(g, r) != current.brush(g, r)) same = false;
        }
    }
    if (!same) box.setPalette(pal);
}

}  // namespace qalcor
