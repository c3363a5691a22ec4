#pragma once
// The colours of the entry and result boxes, taken from the palette around them. On a
// light window they are the calculator's own light grey with black text and a black
// frame; on a dark window a grey a little lighter than the window with light text and a
// light frame, so that the boxes stand apart from the window and from each other and
// their text stays readable.
#include <QColor>
#include <QPalette>

class QWidget;

namespace qalcor {

struct BoxColours {
    QColor base;
    QColor text;
    QColor frame;
};

BoxColours boxColours(const QPalette& surrounding);

// The contrast ratio of two colours as the WCAG defines it: 1 (same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Sets the box's base, text and frame (WindowText) roles from the palette of the window
// around it (the application's where it has none); every other role follows the window.
// With `selectionAlwaysActive` the selection is drawn the same with and without the focus.
// Call again on every palette change.
void applyBoxColours(QWidget& box, bool selectionAlwaysActive);

}  // namespace qalcor
