/*
 * Keeps what cell painting reuses within a paint and across paints: the colours of system colour
 * values, fonts together with their laid-out static texts, and the pen and font last set on the
 * painter, so that unchanged ones are not set again. beginPaint must run first in every paint. It
 * drops the per-paint state and keeps the laid-out texts until the grid font changes or more than
 * kMaxTexts texts have been made.
 */
#include "CellPaintCache.h"

#include "platform/ui/SystemColors.h"

#include <QPainter>

namespace platform::grid {

namespace {

// Laid-out texts kept at most; a grid shows a few thousand cells.
constexpr size_t kMaxTexts = 20000;

} // namespace

void CellPaintCache::beginPaint(const GridData& grid)
{
    grid_ = &grid;
    // System colours are looked up afresh in each paint, and the painter's pen and font are
    // unknown when a paint starts.
    systemColors_.clear();
    penColor_.reset();
    font_.reset();
    // The texts are dropped only here, never in layOut, so a paint never loses a LaidOutText it
    // has already handed out.
    if (grid.Font() != gridFont_ || textCount_ > kMaxTexts) {
        gridFont_ = grid.Font();
        fonts_.clear();
        textCount_ = 0;
    }
}

QColor CellPaintCache::color(uint32_t oleColor)
{
    if (!isSystemColor(oleColor))
        return platform::oleColor(oleColor);
    auto it = systemColors_.find(oleColor);
    if (it == systemColors_.end())
        it = systemColors_.insert(oleColor, platform::oleColor(oleColor));
    return *it;
}

void CellPaintCache::usePen(QPainter& painter, uint32_t oleColor)
{
    // penColor_ is an optional that beginPaint resets, so the first usePen of a paint always sets
    // the pen.
    if (penColor_ == oleColor)
        return;
    painter.setPen(color(oleColor));
    penColor_ = oleColor;
}

void CellPaintCache::useFont(QPainter& painter, size_t index)
{
    if (font_ == index)
        return;
    painter.setFont(fonts_[index].font);
    font_ = index;
}

// Called after code that sets the pen or font on the painter itself, so that the next usePen or
// useFont sets them again.
void CellPaintCache::forgetPainterState()
{
    penColor_.reset();
    font_.reset();
}

const LaidOutText& CellPaintCache::layOut(QPainter& painter, const CellFontSettings& font, const QString& text)
{
    const size_t index = fontIndex(font);
    useFont(painter, index);
    QHash<QString, LaidOutText>& texts = fonts_[index].texts;
    auto it = texts.find(text);
    if (it != texts.end())
        return *it;
    LaidOutText laid;
    laid.layout.setTextFormat(Qt::PlainText);
    laid.layout.setText(text);
    // Laid out in the painter's own font, so drawing it never lays it out again.
    laid.layout.prepare(QTransform(), painter.font());
    laid.size = laid.layout.size();
    // The number flag feeds general alignment: " 42 " counts as a number and is drawn
    // right-aligned.
    text.trimmed().toDouble(&laid.number);
    ++textCount_;
    return *texts.insert(text, laid);
}

size_t CellPaintCache::fontIndex(const CellFontSettings& settings)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].settings == settings)
            return i;
    // Each new setting appends one entry. Indices stay valid until beginPaint clears the list,
    // which is why useFont can keep an index between calls.
    fonts_.push_back({settings, grid_->fontWith(settings), {}});
    return fonts_.size() - 1;
}

} // namespace platform::grid
