#include "TScope.h"

#include "WindowsColour.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Geometry in pixels; W and H are the control's width and height.
constexpr int PlotLeft = ScopeModel::PlotLeft;
constexpr int PlotTop = ScopeModel::PlotTop;
constexpr int RightMargin = 100;  // plot ends at W - 100
constexpr int BottomMargin = 40;  // plot ends at H - 40
constexpr int ScrollZoneBottom = 25;
constexpr int GridFirst = 60;
constexpr int GridStep = 50;
constexpr int GridBottomMargin = 32;
constexpr int TrackTop = 10;
constexpr int TrackBottom = 15;
constexpr int FuelBarY = 42;
constexpr int ErrorBarY = 27;
constexpr int FuelBarWidth = 3;
constexpr int ErrorBarWidth = 4;
constexpr int LabelLeftMargin = 98;  // labels start at W - 98
constexpr int LabelAbove = 8;
constexpr int SmallestLabelPoint = 6;
constexpr int TimeBaseRight = 100;  // time base at (W - 100, H - 16)
constexpr int TimeTextFromBottom = 16;
constexpr int CursorTextX = 130;
constexpr int CursorTextFromBottom = 28;
constexpr int MeasureTextOffset = 3;
// Traces far outside the control are cut here so the raster engine's fixed-point maths holds.
constexpr int TraceLimit = 16384;

// Colours (Windows colour values).
constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;
constexpr int GridColour = 0xC0C0C0;
constexpr int TrackColour = 0x808080;
constexpr int TrackFrameColour = 0xC0C0C0;
constexpr int PlotFrameColour = 0x808080;
constexpr int CursorColour = 0x400040;
constexpr int CrosshairColour = 0xC0C0C0;
constexpr int MeasureColour = 0x00FF00;

bool isBar(const wykres& w)
{
    return w.key == -1 || w.key == -2;
}

QPen cosmeticPen(int colour, Qt::PenStyle style)
{
    QPen pen(windowsColour(colour));
    pen.setWidth(0);
    pen.setStyle(style);
    return pen;
}

/// Text with its top-left corner at (x, y); opaque draws it on a white box.
void textAt(QPainter& painter, int x, int y, const QString& text, int colour, bool opaque)
{
    painter.setPen(windowsColour(colour));
    painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(windowsColour(White));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    painter.setBackgroundMode(Qt::TransparentMode);
}

// VCL rectangles exclude their right and bottom edges.
void rectangle(QPainter& painter, int x1, int y1, int x2, int y2)
{
    painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

int clampTrace(int y)
{
    return std::clamp(y, -TraceLimit, TraceLimit);
}

/// Rows of one trace in each plot column. A trace only ever moves down a column or one column
/// to the right, so every segment is one or two vertical spans. As with GDI lines, a segment
/// leaves out its end point, which the next segment starts from. The rows of a column are kept
/// in its cell (every `stride` cells) when the column lies in keepFrom .. keepTo - 1.
template <class Cell>
class TracePlotter
{
public:
    /// The trace starts at row y of column p.
    TracePlotter(Cell* cells, std::size_t stride, int height, QRgb pixel, int keepFrom, int keepTo, int p, int y)
        : cells_(cells), stride_(stride), height_(height), pixel_(pixel), keepFrom_(keepFrom), keepTo_(keepTo), p_(p),
          y_(y)
    { }
    ~TracePlotter() { flush(); }
    TracePlotter(const TracePlotter&) = delete;
    TracePlotter& operator=(const TracePlotter&) = delete;

    /// A segment down the present column to row y.
    void down(int y)
    {
        if (y != y_)
            rows(y_, y - (y < y_ ? -1 : 1));
        y_ = y;
    }

    /// A segment to row y of the next column: the first half of the rise in the present column,
    /// the rest in the next.
    void right(int y)
    {
        const int n = std::abs(y - y_);
        const int step = y < y_ ? -1 : 1;
        const int left = n <= 1 ? 1 : (n + 1) / 2;
        rows(y_, y_ + step * (left - 1));
        flush();
        ++p_;
        if (n > left)
            rows(y_ + step * left, y - step);
        y_ = y;
    }

private:
    /// The path through a column is unbroken, so its pixels are one run of rows from the
    /// highest to the lowest.
    void rows(int ya, int yb)
    {
        top_ = std::min(top_, std::min(ya, yb));
        bottom_ = std::max(bottom_, std::max(ya, yb));
    }

    void flush()
    {
        const int top = std::max(top_, 0);
        const int bottom = std::min(bottom_, height_ - 1);
        top_ = INT_MAX;
        bottom_ = INT_MIN;
        if (p_ >= keepFrom_ && p_ < keepTo_ && top <= bottom)
            cells_[static_cast<std::size_t>(p_) * stride_] = Cell{top, bottom, pixel_};
    }

    Cell* cells_;
    std::size_t stride_;
    int height_;
    QRgb pixel_;
    int keepFrom_;
    int keepTo_;
    int p_;  // the present column
    int y_;  // the row the next segment starts from
    int top_ = INT_MAX;  // rows of the present column so far
    int bottom_ = INT_MIN;
};

/// Rows top..bottom of column x in one colour.
inline void storeRun(uchar* bits, qsizetype stride, int x, int top, int bottom, QRgb pixel)
{
    uchar* p = bits + static_cast<qsizetype>(top) * stride + static_cast<qsizetype>(x) * 4;
    int n = bottom - top + 1;
    for (; n >= 4; n -= 4, p += 4 * stride) {
        *reinterpret_cast<QRgb*>(p) = pixel;
        *reinterpret_cast<QRgb*>(p + stride) = pixel;
        *reinterpret_cast<QRgb*>(p + 2 * stride) = pixel;
        *reinterpret_cast<QRgb*>(p + 3 * stride) = pixel;
    }
    for (; n > 0; --n, p += stride)
        *reinterpret_cast<QRgb*>(p) = pixel;
}

bool gridColumn(int x, int w)
{
    return x >= GridFirst && x < w && (x - GridFirst) % GridStep == 0;
}

bool sameDrawing(const std::vector<wykres>& a, const std::vector<wykres>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const wykres& x, const wykres& y) {
        return x.key == y.key && x.offset == y.offset && x.kind == y.kind && x.colour == y.colour && x.gain == y.gain
            && x.visible == y.visible && x.position == y.position;
    });
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

TScope::TScope(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// ---- capture, replay and channels ----

void TScope::StartCapture(int period, int frameSize)
{
    model_.StartCapture(period, frameSize);
}

void TScope::AppendFrame(const std::uint8_t* frame, int length, bool redraw)
{
    if (model_.AppendFrame(frame, length) && redraw)
        Redraw();
}

ScopeModel::LoadResult TScope::LoadRecording(int byteCount, const std::uint8_t* dane)
{
    return load(byteCount, dane);
}

ScopeModel::LoadResult TScope::LoadRecording(int byteCount, ScopeModel::FrameBuffer& frames)
{
    return load(byteCount, frames);
}

template <class Frames>
ScopeModel::LoadResult TScope::load(int byteCount, Frames&& frames)
{
    // The view opens on the oldest frames of the plot's present width, also before the first paint.
    if (byteCount <= ScopeModel::Pojemnosc)
        model_.SetPlotWidth(ScopeModel::PlotWidthIn(width()));
    const ScopeModel::LoadResult result = model_.LoadRecording(byteCount, frames);
    if (result == ScopeModel::LoadResult::TooBig) {
        const QString text = model_.Text(QStringLiteral("File is to big"));
        const QString caption = model_.Text(QStringLiteral("Warning"));
        if (OnMessage)
            OnMessage(text, caption);
        else
            qWarning("%s", qPrintable(text));
    } else if (result == ScopeModel::LoadResult::Loaded) {
        Redraw();
    }
    return result;
}

void TScope::ClearLive()
{
    if (model_.ClearLive())
        Redraw();
}

void TScope::AddChannel(int key, const QString& name, const QString& unit, int kind, int offset, int colour,
                        double factor, double gain, bool visible, const QString& format, int addend)
{
    model_.AddChannel(key, name, unit, kind, offset, colour, factor, gain, visible, format, addend);
}

void TScope::SetChannel(int key, int colour, double position, double gain, int visible)
{
    if (!model_.SetChannel(key, colour, position, gain, visible))
        return;
    if (batches_ > 0)
        batchRedrawWanted_ = true;
    else
        Redraw();
}

void TScope::Reset()
{
    model_.ClearChannels();
    model_.EndCapture();
    labels_.clear();
    labelWidths_.clear();
    Redraw();
}

TScope::ChannelBatch::~ChannelBatch()
{
    if (--scope_.batches_ > 0 || !scope_.batchRedrawWanted_)
        return;
    scope_.batchRedrawWanted_ = false;
    scope_.Redraw();
}

// ---- drawing ----

void TScope::Redraw()
{
    if (!model_.RedrawDue())
        return;
    const int W = width();
    const int H = height();
    model_.ResizePlot(ScopeModel::PlotWidthIn(W));
    int band = ScopeModel::BandHeight(model_.Channels(), H);
    if (band == 0)
        band = 1;
    if (!redrawNewColumns(band))
        redrawAll(band);
    ++redrawCount_;
    forgetPointer();
    model_.RedrawDone();
    // The whole control: asking for only the changed rows' rectangles cost more in the window
    // system's flushing than the copy they save.
    update();
}

void TScope::redrawAll(int band)
{
    const int W = width();
    const int H = height();
    const int w = ScopeModel::PlotWidthIn(W);
    if (backBuffer_.size() != QSize(std::max(W, 1), std::max(H, 1)))
        backBuffer_ = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    backBuffer_.fill(windowsColourToRgb(White));

    QPainter painter(&backBuffer_);
    painter.setFont(font());

    makeLineMasks(W, H);
    const QRgb grid = windowsColourToRgb(GridColour);
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    for (int x = GridFirst; x < w && x < backBuffer_.width(); x += GridStep)
        for (const int y : gridMask_)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = grid;

    if (model_.ScrollBarShown()) {
        painter.setBrush(windowsColour(TrackColour));
        painter.setPen(cosmeticPen(TrackFrameColour, Qt::SolidLine));
        rectangle(painter, PlotLeft, TrackTop, W - RightMargin, TrackBottom);
        const ScopeModel::Thumb t = model_.ScrollThumb(W);
        rectangle(painter, t.left, t.top, t.right, t.bottom);
        painter.setBrush(Qt::NoBrush);
    }

    textAt(painter, W - TimeBaseRight, H - TimeTextFromBottom, model_.TimeBaseText(), Black, true);

    makeLayers(band);
    chooseLabels();
    const int columns = std::max(model_.PlotWidth(), 0);
    cells_.assign(static_cast<std::size_t>(columns) * layers_.size(), Cell{1, 0, 0});
    for (std::size_t l = 0; l < layers_.size(); ++l)
        computeCells(l, 0, columns, band);
    paintLayers(0, columns);
    // The zero axes reach the plot frame's right edge, past the last column of traces.
    for (const Layer& layer : layers_) {
        if (layer.axisRow < 0)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(backBuffer_.scanLine(layer.axisRow));
        for (const int x : axisMask_)
            if (x < PlotLeft || x >= PlotLeft + columns)
                row[x] = layer.axisPixel;
    }
    const std::vector<std::pair<int, int>> labelRows = labelRowsNow();
    drawLabels(painter);

    if (model_.FramesBrowsable()) {
        const int x1 = static_cast<int>(std::trunc(model_.CursorX(1) - PlotLeft));
        const int x2 = static_cast<int>(std::trunc(model_.CursorX(2) - PlotLeft));
        if (model_.CursorSet(1) && x1 >= 0) {
            painter.setPen(cosmeticPen(CursorColour, Qt::DotLine));
            painter.drawLine(x1 + PlotLeft, PlotTop, x1 + PlotLeft, H - BottomMargin);
        }
        if (model_.CursorSet(2) && x2 >= 0) {
            painter.setPen(cosmeticPen(CursorColour, Qt::DashDotLine));
            painter.drawLine(x2 + PlotLeft, PlotTop, x2 + PlotLeft, H - BottomMargin);
        }
        const QString text = model_.CursorText();
        if (!text.isEmpty())
            textAt(painter, CursorTextX, H - CursorTextFromBottom, text, CursorColour, true);
    }

    painter.setPen(cosmeticPen(PlotFrameColour, Qt::SolidLine));
    const QPoint frame[] = {{PlotLeft, PlotTop},
                            {W - RightMargin, PlotTop},
                            {W - RightMargin, H - BottomMargin},
                            {PlotLeft, H - BottomMargin},
                            {PlotLeft, PlotTop}};
    painter.drawPolyline(frame, 5);
    painter.end();

    drawn_ = viewNow(band);
    drawn_.labelRows = labelRows;
    lastRedrawColumns_ = columns;
}

TScope::DrawnView TScope::viewNow(int band) const
{
    DrawnView v;
    // Only a running capture that shows its newest frames moves by whole columns as frames come.
    v.continuable = model_.LiveRunning() && model_.Scroll() == 0 && !model_.FramesBrowsable()
        && !model_.ScrollBarShown() && model_.PlotWidth() >= 8 && model_.FrameSize() > 0;
    v.size = size();
    v.font = font();
    v.zoom = model_.Zoom();
    v.arrangement = static_cast<int>(model_.CurrentArrangement());
    v.zeroAxis = model_.ShowZeroAxis();
    v.frameSize = model_.FrameSize();
    v.band = band;
    v.channels = model_.Channels();
    v.timeBase = model_.TimeBaseText();
    v.generation = model_.FramesGeneration();
    v.start = model_.StartColumn();
    v.count = model_.Count();
    v.dropped = model_.DroppedFrames();
    return v;
}

bool TScope::redrawNewColumns(int band)
{
    DrawnView now = viewNow(band);
    if (!continuesDrawn(now))
        return false;
    const std::optional<Shift> shift = shiftSinceDrawn(now);
    if (!shift)
        return false;
    const int w = model_.PlotWidth();
    makeLayers(band);
    chooseLabels();
    if (cells_.size() != static_cast<std::size_t>(w) * layers_.size())
        return false;
    moveColumns(*shift, band);
    paintColumns(0, 1);
    paintColumns(shift->changed, w);
    std::vector<std::pair<int, int>> labelRows = redrawLabelStrip(drawn_.labelRows);
    drawn_ = std::move(now);
    drawn_.labelRows = std::move(labelRows);
    lastRedrawColumns_ = 1 + (w - shift->changed);
    return true;
}

bool TScope::continuesDrawn(const DrawnView& now) const
{
    const int W = width();
    const int H = height();
    const DrawnView& was = drawn_;
    return was.continuable && now.continuable && backBuffer_.size() == QSize(W, H) && masksFor_ == QSize(W, H)
        && now.size == was.size && now.font == was.font && now.zoom == was.zoom && now.arrangement == was.arrangement
        && now.zeroAxis == was.zeroAxis && now.frameSize == was.frameSize && now.band == was.band
        && now.timeBase == was.timeBase && now.generation == was.generation && sameDrawing(now.channels, was.channels)
        && model_.PlotWidth() == ScopeModel::PlotWidthIn(W);
}

std::optional<TScope::Shift> TScope::shiftSinceDrawn(const DrawnView& now) const
{
    const DrawnView& was = drawn_;
    const int w = model_.PlotWidth();
    // Frames numbered in the capture (held frame h is capture frame h + dropped) move the view
    // by whole columns, or the columns hold other groups of frames than before.
    const std::int64_t zoom = now.zoom;
    const std::int64_t moved = (now.start * zoom + now.dropped) - (was.start * zoom + was.dropped);
    if (moved < 0 || moved % zoom != 0 || moved / zoom >= w)
        return std::nullopt;
    const int k = static_cast<int>(moved / zoom);
    // Once frames are dropped, columns before the oldest frame would stay while the frames move.
    if (now.dropped > 0 && now.start < 0)
        return std::nullopt;
    const std::int64_t appended = (static_cast<std::int64_t>(now.count) + now.dropped) - (was.count + was.dropped);
    if (appended < 0)
        return std::nullopt;
    // A value may read bytes past its own frame (a word's high byte, an offset beyond the
    // frame): frames that far before the first new one are drawn again too.
    int reach = 0;
    for (const wykres& ch : now.channels)
        if (ch.visible)
            reach = std::max(reach, ch.offset + 1);
    const std::int64_t touched = now.count - appended - reach / now.frameSize;
    // Columns before the first frame take the oldest frame's bar colours: it must be an old one.
    if (touched < 1)
        return std::nullopt;
    // The column before the first changed one changes too: its trace rises halfway to the next value.
    const std::int64_t changed = std::min<std::int64_t>(floorDiv(touched, zoom) - now.start, w - k) - 1;
    if (changed < 2)
        return std::nullopt;
    return Shift{k, static_cast<int>(changed)};
}

void TScope::moveColumns(const Shift& shift, int band)
{
    const auto [k, a] = shift;
    const int w = model_.PlotWidth();
    const std::size_t n = layers_.size();
    const std::vector<int> cover = rowsOfMovedCells(shift);
    // Columns 1 .. a - 1 show what columns 1 + k .. a - 1 + k showed. Column 0 is drawn again:
    // its trace starts from the oldest frame's value, which a dropped frame changes. With no
    // channel shown there are no cells, and no memory to move them in.
    if (k > 0 && n > 0)
        std::memmove(cells_.data() + n, cells_.data() + (1 + k) * n,
                     static_cast<std::size_t>(a - 1) * n * sizeof(Cell));
    for (std::size_t l = 0; l < n; ++l) {
        computeCells(l, 0, 1, band);
        computeCells(l, a, w, band);
    }
    if (k == 0)
        return;
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    for (int y = 0; y < height(); ++y)
        if (cover[static_cast<std::size_t>(y)] != 0) {
            uchar* row = bits + y * stride + (PlotLeft + 1) * 4;
            std::memmove(row, row + k * 4, static_cast<std::size_t>(a - 1) * 4);
        }
    repaintPatterns(shift);
}

std::vector<int> TScope::rowsOfMovedCells(const Shift& shift) const
{
    // Rows that no cell of the moved columns touches hold only the background, the grid, the
    // zero axes and the frame, all fixed in place: they stay as they are.
    const int H = height();
    const std::size_t n = layers_.size();
    std::vector<int> cover(static_cast<std::size_t>(H) + 1, 0);
    if (shift.by > 0)
        for (std::size_t at = n; at < static_cast<std::size_t>(shift.changed + shift.by) * n; ++at) {
            const Cell& c = cells_[at];
            if (c.top <= c.bottom) {
                ++cover[static_cast<std::size_t>(c.top)];
                --cover[static_cast<std::size_t>(c.bottom) + 1];
            }
        }
    for (int y = 1; y <= H; ++y)
        cover[static_cast<std::size_t>(y)] += cover[static_cast<std::size_t>(y - 1)];
    return cover;
}

void TScope::repaintPatterns(const Shift& shift)
{
    const auto [k, a] = shift;
    const int w = model_.PlotWidth();
    const int H = height();
    const std::size_t n = layers_.size();
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    // The grid and the dotted zero axes stay where they are while the traces move: where a
    // moved column lands on another pattern, its pixels are made again from the cells.
    std::vector<int> axisRows;
    for (const Layer& layer : layers_)
        if (layer.axisRow >= 0 && std::find(frameInner_.begin(), frameInner_.end(), layer.axisRow) == frameInner_.end())
            axisRows.push_back(layer.axisRow);
    std::sort(axisRows.begin(), axisRows.end());
    axisRows.erase(std::unique(axisRows.begin(), axisRows.end()), axisRows.end());
    std::vector<QRgb> axisPixels(axisRows.size());
    // The first axis row at or below each row, so that a cell finds the axis rows it covers at once.
    std::vector<int> nextAxis(static_cast<std::size_t>(H) + 1, static_cast<int>(axisRows.size()));
    for (int r = static_cast<int>(axisRows.size()) - 1, y = H - 1; y >= 0; --y) {
        if (r >= 0 && axisRows[static_cast<std::size_t>(r)] > y)
            --r;
        nextAxis[static_cast<std::size_t>(y)] = r >= 0 && axisRows[static_cast<std::size_t>(r)] == y ? r : r + 1;
    }
    std::vector<int> layerAxis(n, -1);
    for (std::size_t l = 0; l < n; ++l)
        if (layers_[l].axisRow >= 0) {
            const int r = nextAxis[static_cast<std::size_t>(layers_[l].axisRow)];
            if (r < static_cast<int>(axisRows.size()) && axisRows[static_cast<std::size_t>(r)] == layers_[l].axisRow)
                layerAxis[l] = r;
        }
    const QRgb white = windowsColourToRgb(White);
    const QRgb grid = windowsColourToRgb(GridColour);
    const QRgb frame = windowsColourToRgb(PlotFrameColour);
    for (int p = 1; p < a; ++p) {
        const int x = PlotLeft + p;
        const bool onGrid = gridColumn(x, w);
        if (onGrid != gridColumn(x + k, w)) {
            // Only the grid's and the axes' rows differ; the layers and the frame go over them again.
            const QRgb background = onGrid ? grid : white;
            for (const int y : gridMask_)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = background;
            for (const int y : axisRows)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = onGrid && gridRow_[static_cast<std::size_t>(y)] ? grid
                                                                                                                : white;
            paintLayers(p, p + 1);
            for (const int y : frameInner_)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = frame;
            continue;
        }
        const bool onAxis = axisColumn_[static_cast<std::size_t>(x)] != 0;
        if (axisRows.empty() || onAxis == (axisColumn_[static_cast<std::size_t>(x + k)] != 0))
            continue;
        // Each axis row's pixel is whatever was drawn last there: layer by layer.
        for (std::size_t r = 0; r < axisRows.size(); ++r)
            axisPixels[r] = onGrid && gridRow_[static_cast<std::size_t>(axisRows[r])] ? grid : white;
        const Cell* column = cells_.data() + static_cast<std::size_t>(p) * n;
        for (std::size_t l = 0; l < n; ++l) {
            if (layerAxis[l] >= 0 && onAxis)
                axisPixels[static_cast<std::size_t>(layerAxis[l])] = layers_[l].axisPixel;
            const Cell& c = column[l];
            if (c.top > c.bottom)
                continue;
            for (std::size_t r = static_cast<std::size_t>(nextAxis[static_cast<std::size_t>(c.top)]);
                 r < axisRows.size() && axisRows[r] <= c.bottom; ++r)
                axisPixels[r] = c.pixel;
        }
        for (std::size_t r = 0; r < axisRows.size(); ++r)
            reinterpret_cast<QRgb*>(bits + axisRows[r] * stride)[x] = axisPixels[r];
    }
}

std::vector<std::pair<int, int>> TScope::redrawLabelStrip(const std::vector<std::pair<int, int>>& drawnRows)
{
    const int W = width();
    const int H = height();
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    // Right of the plot: the rows the old and the new labels take are cleared and drawn again,
    // with the time base when it shares a row with them.
    std::vector<char> rows(static_cast<std::size_t>(H), 0);
    const auto mark = [&rows, H](const std::pair<int, int>& r) {
        for (int y = std::max(r.first, 0); y <= std::min(r.second, H - 1); ++y)
            rows[static_cast<std::size_t>(y)] = 1;
    };
    for (const auto& r : drawnRows)
        mark(r);
    std::vector<std::pair<int, int>> labelRows = labelRowsNow();
    for (const auto& r : labelRows)
        mark(r);
    const int h = lineHeight(font());
    const std::pair<int, int> timeRows{H - TimeTextFromBottom - h, H - TimeTextFromBottom + 2 * h};
    bool timeBase = false;
    for (int y = std::max(timeRows.first, 0); y <= std::min(timeRows.second, H - 1); ++y)
        timeBase = timeBase || rows[static_cast<std::size_t>(y)] != 0;
    if (timeBase)
        mark(timeRows);
    const QRgb white = windowsColourToRgb(White);
    const int stripLeft = W - RightMargin + 1;
    for (int y = 0; y < H; ++y)
        if (rows[static_cast<std::size_t>(y)])
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + stripLeft, W - stripLeft, white);
    if (!labelRows.empty() || timeBase) {
        QPainter painter(&backBuffer_);
        painter.setFont(font());
        if (timeBase)
            textAt(painter, W - TimeBaseRight, H - TimeTextFromBottom, model_.TimeBaseText(), Black, true);
        drawLabels(painter);
    }

    return labelRows;
}

void TScope::makeLayers(int band)
{
    const int H = height();
    const bool manual = model_.CurrentArrangement() == ScopeModel::Arrangement::Manual;
    int baseline = model_.FirstBaseline(H, band);
    layers_.clear();
    const std::vector<wykres>& channels = model_.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const wykres& ch = channels[i];
        if (!ch.visible)
            continue;
        if (isBar(ch)) {
            layers_.push_back(Layer{static_cast<int>(i), true, 0, -1, 0});
            continue;
        }
        const int y = manual ? model_.ManualBaseline(H, ch.position) : baseline;
        const bool axis = model_.ShowZeroAxis() && y >= 0 && y < backBuffer_.height();
        layers_.push_back(Layer{static_cast<int>(i), false, y, axis ? y : -1, windowsColourToRgb(ch.colour)});
        if (model_.CurrentArrangement() == ScopeModel::Arrangement::Automatic)
            baseline += band;
    }
}

void TScope::chooseLabels()
{
    // Each label's text is made once per redraw: the font is chosen from all of them, then they are drawn.
    const int channelCount = static_cast<int>(model_.Channels().size());
    labels_.assign(static_cast<std::size_t>(channelCount), QString());
    if (model_.CurrentArrangement() != ScopeModel::Arrangement::AllOnOne)
        for (int i = 0; i < channelCount; ++i) {
            const wykres& ch = model_.Channels()[static_cast<std::size_t>(i)];
            if (ch.visible && !isBar(ch))
                labels_[static_cast<std::size_t>(i)] = model_.LabelText(i);
        }
    chooseLabelFont(labels_);
}

void TScope::computeCells(std::size_t l, int a, int b, int band)
{
    // A control narrower than the room beside its plot has no columns, and no cells to point into.
    if (a >= b)
        return;
    const Layer& layer = layers_[l];
    const int i = layer.channel;
    const wykres& ch = model_.Channels()[static_cast<std::size_t>(i)];
    const int H = backBuffer_.height();
    const int w = model_.PlotWidth();
    const int s = model_.StartColumn();
    const std::size_t n = layers_.size();
    Cell* const cells = cells_.data() + l;
    for (int p = a; p < b; ++p)
        cells[static_cast<std::size_t>(p) * n] = Cell{1, 0, 0};

    if (layer.bar) {
        const bool fuel = ch.kind == -1;
        const int y = fuel ? FuelBarY : ErrorBarY;
        const int thickness = fuel ? FuelBarWidth : ErrorBarWidth;
        const int top = std::max(y - thickness / 2, 0);
        const int bottom = std::min(y - thickness / 2 + thickness - 1, H - 1);
        model_.DecodeValue(i, 0, band);  // sets the first colour
        // The bar left of column p + 1 runs from the previous column to this one in the colour
        // left by the previous column's frames.
        const int count = b == w ? w - a : b - a + 1;
        model_.BarColumns(i, s + a, count, barColours_);
        if (top <= bottom)
            for (int q = 1; q < count && a + q - 1 < b; ++q)
                cells[static_cast<std::size_t>(a + q - 1) * n] =
                    Cell{top, bottom, windowsColourToRgb(barColours_[static_cast<std::size_t>(q)])};
        return;
    }

    // From the first frame's value to each column's first value and, zoomed out, down the
    // column to its other end. The first value of the column after the last one kept decides
    // how far the last one rises.
    const int y = layer.baseline;
    const int start = model_.DecodeValue(i, 0, band);
    const int first = a == 0 ? 0 : a - 1;
    const int last = std::min(b, w - 1);
    model_.ValueColumns(i, s + first, last - first + 1, band, columns_);
    const bool zoomed = model_.Zoom() > 1;
    const ScopeModel::Column& c0 = columns_[0];
    TracePlotter<Cell> trace(cells, n, H, windowsColourToRgb(ch.colour), a, b, first,
                             clampTrace(a == 0 ? y - start : y - (zoomed ? c0.max : c0.min)));
    if (a == 0) {
        trace.down(clampTrace(y - c0.min));
        if (zoomed)
            trace.down(clampTrace(y - c0.max));
    }
    for (int p = first + 1; p <= last; ++p) {
        const ScopeModel::Column& c = columns_[static_cast<std::size_t>(p - first)];
        trace.right(clampTrace(y - c.min));
        if (zoomed)
            trace.down(clampTrace(y - c.max));
    }
}

void TScope::paintLayers(int a, int b)
{
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    const std::size_t n = layers_.size();
    for (std::size_t l = 0; l < n; ++l) {
        const Layer& layer = layers_[l];
        if (layer.axisRow >= 0) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + layer.axisRow * stride);
            for (int x = PlotLeft + a; x < PlotLeft + b; ++x)
                if (axisColumn_[static_cast<std::size_t>(x)])
                    row[x] = layer.axisPixel;
        }
        for (int p = a; p < b; ++p) {
            const Cell& c = cells_[static_cast<std::size_t>(p) * n + l];
            if (c.top <= c.bottom)
                storeRun(bits, stride, PlotLeft + p, c.top, c.bottom, c.pixel);
        }
    }
}

void TScope::paintColumns(int a, int b)
{
    if (a >= b)
        return;
    uchar* const bits = backBuffer_.bits();
    const qsizetype stride = backBuffer_.bytesPerLine();
    const int H = backBuffer_.height();
    const int w = model_.PlotWidth();
    const QRgb white = windowsColourToRgb(White);
    for (int y = 0; y < H; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = PlotLeft + a; x < PlotLeft + b; ++x)
            row[x] = white;
    }
    const QRgb grid = windowsColourToRgb(GridColour);
    for (int x = PlotLeft + a; x < PlotLeft + b; ++x)
        if (gridColumn(x, w))
            for (const int y : gridMask_)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = grid;
    paintLayers(a, b);
    const QRgb frame = windowsColourToRgb(PlotFrameColour);
    for (int p = a; p < b; ++p)
        for (const int y : p == 0 ? frameLeft_ : frameInner_)
            reinterpret_cast<QRgb*>(bits + y * stride)[PlotLeft + p] = frame;
}

int TScope::lineHeight(const QFont& f) const
{
    // Measuring is dear next to a live frame's other work; the fonts seldom change.
    for (const auto& [known, height] : lineHeights_)
        if (known == f)
            return height;
    if (lineHeights_.size() > 16)
        lineHeights_.clear();
    lineHeights_.emplace_back(f, QFontMetrics(f).height());
    return lineHeights_.back().second;
}

std::vector<std::pair<int, int>> TScope::labelRowsNow() const
{
    std::vector<std::pair<int, int>> rows;
    if (model_.CurrentArrangement() == ScopeModel::Arrangement::AllOnOne || !model_.LiveRunning())
        return rows;
    // Generous: whatever a label's text touches lies within a line above and below it.
    const int h = lineHeight(labelFont_);
    for (const Layer& layer : layers_)
        if (!layer.bar)
            rows.emplace_back(layer.baseline - LabelAbove - h, layer.baseline - LabelAbove + 2 * h);
    return rows;
}

void TScope::drawLabels(QPainter& painter)
{
    if (model_.CurrentArrangement() == ScopeModel::Arrangement::AllOnOne)
        return;
    const int W = width();
    const bool draw = model_.LiveRunning();
    if (draw)
        painter.setFont(labelFont_);
    for (const Layer& layer : layers_) {
        if (layer.bar)
            continue;
        const int y = layer.baseline - LabelAbove;
        model_.SetLabelPosition(layer.channel, W - LabelLeftMargin, y);
        if (draw)
            textAt(painter, W - LabelLeftMargin, y, labels_[static_cast<std::size_t>(layer.channel)],
                   model_.Channels()[static_cast<std::size_t>(layer.channel)].colour, true);
    }
    if (draw)
        painter.setFont(font());
}

void TScope::makeLineMasks(int W, int H)
{
    if (masksFor_ == QSize(W, H))
        return;
    masksFor_ = QSize(W, H);
    const QRgb white = 0xFF000000u | windowsColourToRgb(White);
    // Lines drawn by the painter on images as large as the back buffer, so they are cut the same way.
    QImage column(std::max(std::min(GridFirst + 1, W), 1), std::max(H, 1), QImage::Format_RGB32);
    column.fill(white);
    {
        QPainter p(&column);
        p.setPen(cosmeticPen(Black, Qt::DashLine));
        p.drawLine(GridFirst, PlotTop, GridFirst, H - GridBottomMargin);
    }
    gridMask_.clear();
    gridRow_.assign(static_cast<std::size_t>(std::max(H, 1)), 0);
    if (GridFirst < column.width())
        for (int y = 0; y < column.height(); ++y)
            if (column.pixel(GridFirst, y) != white) {
                gridMask_.push_back(y);
                gridRow_[static_cast<std::size_t>(y)] = 1;
            }

    QImage row(std::max(W, 1), 1, QImage::Format_RGB32);
    row.fill(white);
    {
        QPainter p(&row);
        p.setPen(cosmeticPen(Black, Qt::DotLine));
        p.drawLine(PlotLeft, 0, W - RightMargin, 0);
    }
    axisMask_.clear();
    axisColumn_.assign(static_cast<std::size_t>(std::max(W, 1)), 0);
    for (int x = 0; x < row.width(); ++x)
        if (row.pixel(x, 0) != white) {
            axisMask_.push_back(x);
            axisColumn_[static_cast<std::size_t>(x)] = 1;
        }

    // The plot frame in its left column and in the next one, which stands for every column up
    // to the right edge.
    QImage frame(std::max(std::min(PlotLeft + 2, W), 1), std::max(H, 1), QImage::Format_RGB32);
    frame.fill(white);
    {
        QPainter p(&frame);
        p.setPen(cosmeticPen(Black, Qt::SolidLine));
        const QPoint corners[] = {{PlotLeft, PlotTop},
                                  {W - RightMargin, PlotTop},
                                  {W - RightMargin, H - BottomMargin},
                                  {PlotLeft, H - BottomMargin},
                                  {PlotLeft, PlotTop}};
        p.drawPolyline(corners, 5);
    }
    frameLeft_.clear();
    frameInner_.clear();
    for (int y = 0; y < frame.height(); ++y) {
        if (PlotLeft < frame.width() && frame.pixel(PlotLeft, y) != white)
            frameLeft_.push_back(y);
        if (PlotLeft + 1 < frame.width() && frame.pixel(PlotLeft + 1, y) != white)
            frameInner_.push_back(y);
    }
}

void TScope::chooseLabelFont(const std::vector<QString>& labels)
{
    // The room right of the plot is fixed; a label that does not fit it would run off the
    // control and out of the exported picture, so the labels get smaller instead.
    labelFont_ = font();
    qreal size = labelFont_.pointSizeF();
    if (size <= 0)
        return;
    // Measuring text is most of the cost of choosing, and from one live frame to the next most
    // labels keep their text: widths are remembered per size and text, for the present font.
    if (labelWidthsFont_ != labelFont_) {
        labelWidths_.clear();
        labelWidthsFont_ = labelFont_;
    }
    const auto widest = [this, &labels](const QFont& f) {
        QHash<QString, int>& known = labelWidths_[f.pointSizeF()];
        if (known.size() > MaxRememberedLabels)
            known.clear();  // values of a long recording come and go; the present ones are few
        std::optional<QFontMetrics> m;
        int w = 0;
        for (const QString& l : labels) {
            if (l.isEmpty())
                continue;
            auto it = known.constFind(l);
            if (it == known.constEnd()) {
                if (!m)
                    m.emplace(f);
                it = known.insert(l, m->horizontalAdvance(l));
            }
            w = std::max(w, *it);
        }
        return w;
    };
    while (widest(labelFont_) > LabelRoom && size > SmallestLabelPoint) {
        size = std::max<qreal>(SmallestLabelPoint, size - 0.5);
        labelFont_.setPointSizeF(size);
    }
}

void TScope::forgetPointer()
{
    crosshairX_ = crosshairY_ = -1;
    downX_ = downY_ = -1;
    overlay_ = Overlay{};
}

void TScope::paintEvent(QPaintEvent* event)
{
    if (backBuffer_.size() != size())
        Redraw();
    QPainter painter(this);
    // Only the part asked for is copied; the back buffer covers the whole control once drawn.
    const QRect exposed = event->rect();
    if (backBuffer_.size() != size())
        painter.fillRect(exposed, windowsColour(White));
    painter.drawImage(exposed.topLeft(), backBuffer_, exposed);

    const int W = width();
    const int H = height();
    if (overlay_.crosshair) {
        // XOR so the lines stay visible over every trace colour.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(cosmeticPen(CrosshairColour, Qt::SolidLine));
        const QPoint c = overlay_.crosshairAt;
        painter.drawLine(c.x(), PlotTop, c.x(), H - BottomMargin);
        painter.drawLine(PlotLeft, c.y(), W - RightMargin, c.y());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!overlay_.timeText.isEmpty())
        textAt(painter, PlotLeft, H - TimeTextFromBottom, overlay_.timeText, Black, true);
    painter.setFont(labelFont_);
    for (const OverlayText& t : overlay_.readOuts)
        textAt(painter, t.at.x(), t.at.y(), t.text, t.colour, true);
    painter.setFont(font());
    if (overlay_.measurement) {
        painter.setPen(cosmeticPen(MeasureColour, Qt::SolidLine));
        painter.drawLine(overlay_.measureFrom, overlay_.measureTo);
        textAt(painter, overlay_.measureFrom.x() + MeasureTextOffset, overlay_.measureFrom.y() + MeasureTextOffset,
               overlay_.measureText, MeasureColour, false);
    }
}

// ---- arrangements, keys, focus, picture ----

void TScope::ArrangeManual()
{
    if (model_.SetArrangement(ScopeModel::Arrangement::Manual) && !model_.LiveRunning())
        Redraw();
}

void TScope::ArrangeAutomatic()
{
    if (model_.SetArrangement(ScopeModel::Arrangement::Automatic) && !model_.LiveRunning())
        Redraw();
}

void TScope::ArrangeAllOnOne()
{
    if (model_.SetArrangement(ScopeModel::Arrangement::AllOnOne) && !model_.LiveRunning())
        Redraw();
}

bool TScope::KeyDown(int key, Qt::KeyboardModifiers)
{
    // The redraw forgets the crosshair; it is drawn again afterwards where it stood.
    const int x = crosshairX_;
    const int y = crosshairY_;
    switch (key) {
    case Qt::Key_Up:
        model_.ZoomOut();
        break;
    case Qt::Key_Down:
        model_.ZoomIn();
        break;
    case Qt::Key_Left:
        model_.ScrollLeft();
        break;
    case Qt::Key_Right:
        model_.ScrollRight();
        break;
    case Qt::Key_F3:
        model_.SetCursor(1, x);
        break;
    case Qt::Key_F4:
        model_.SetCursor(2, x);
        break;
    case Qt::Key_F5:
        model_.ClearCursors();
        break;
    default:
        return false;
    }
    Redraw();
    if (x > 0 && y > 0)
        MouseMove(Qt::NoButton, x, y);
    return true;
}

void TScope::SetKeyFocus()
{
    // Keys the scope does not take travel on to the main window, which passes them to KeyDown.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

bool TScope::SaveScreenshot(const QString& fileName) const
{
    return !backBuffer_.isNull() && backBuffer_.save(fileName, "BMP");
}

void TScope::FireCursorValue(int key, bool errorFlag, double value, int fuelState, int ignition)
{
    if (!model_.Live() && OnCursorValue)
        OnCursorValue(key, errorFlag, value, fuelState, ignition);
}

// ---- mouse ----

bool TScope::inPlot(int x, int y) const
{
    return PlotLeft < x && x < width() - RightMargin && PlotTop < y && y < height() - BottomMargin;
}

bool TScope::inScrollBar(int x, int y) const
{
    return PlotLeft < x && x < width() - RightMargin && y < ScrollZoneBottom;
}

void TScope::MouseDown(Qt::MouseButton button, int x, int y)
{
    downX_ = x;
    downY_ = y;
    if (button == Qt::LeftButton)
        held_ = true;
    const bool browsable = model_.FramesBrowsable();
    if (inScrollBar(x, y) && browsable) {
        if (held_)
            setCursor(Qt::SizeHorCursor);
        model_.ScrollFromBar(x, width());
        Redraw();
    } else if (inPlot(x, y) && browsable && held_) {
        setCursor(Qt::SizeHorCursor);
    }
}

void TScope::MouseMove(Qt::MouseButtons, int x, int y)
{
    const bool browsable = model_.FramesBrowsable();
    if (inPlot(x, y) && browsable) {
        overlay_.crosshair = true;
        overlay_.crosshairAt = QPoint(x, y);
        crosshairX_ = x;
        crosshairY_ = y;
        const int framePos = x - PlotLeft + model_.StartColumn();
        overlay_.timeText = model_.CrosshairTimeText(framePos);
        update();
        if (model_.CurrentArrangement() == ScopeModel::Arrangement::AllOnOne)
            return;
        model_.DecodeErrorFlagAt(framePos);
        overlay_.readOuts.clear();
        const int channelCount = static_cast<int>(model_.Channels().size());
        for (int i = 0; i < channelCount; ++i) {
            const wykres ch = model_.Channels()[static_cast<std::size_t>(i)];
            if (isBar(ch))
                continue;
            const double v = model_.CursorValue(i, framePos);
            FireCursorValue(ch.key, model_.ErrorFlag(), v, model_.FuelState(), model_.Ignition());
            if (ch.visible)
                overlay_.readOuts.push_back({QPoint(ch.labelX, ch.labelY), model_.ReadOutText(i, v), ch.colour});
        }
    }
    if (inScrollBar(x, y) && browsable) {
        if (held_) {
            setCursor(Qt::SizeHorCursor);
            model_.ScrollFromBar(x, width());
            Redraw();
        } else {
            setCursor(Qt::PointingHandCursor);
        }
    } else if (inPlot(x, y) && browsable) {
        if (held_) {
            setCursor(Qt::SizeHorCursor);
            model_.Drag(x, lastDragX_);
            Redraw();
        } else {
            setCursor(Qt::BlankCursor);  // the crosshair stands for the pointer
        }
    } else {
        unsetCursor();
    }
}

void TScope::MouseUp(Qt::MouseButton button, int x, int y)
{
    if (inPlot(x, y) && downX_ > 0 && downY_ > 0 && x != downX_ && button == Qt::RightButton
        && model_.FramesBrowsable()) {
        overlay_.measurement = true;
        overlay_.measureFrom = QPoint(downX_, downY_);
        overlay_.measureTo = QPoint(x, downY_);
        overlay_.measureText = model_.MeasurementText(x - downX_);
        update();
    }
    if (button == Qt::LeftButton)
        held_ = false;
}

void TScope::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), p.x(), p.y());
    QWidget::mousePressEvent(event);
}

void TScope::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(event->buttons(), p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void TScope::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(event->button(), p.x(), p.y());
    QWidget::mouseReleaseEvent(event);
}
