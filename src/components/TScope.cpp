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
#include <optional>

namespace {

// Geometry in pixels; W and H are the control's width and height.
constexpr int PlotLeft = 10;
constexpr int PlotTop = 40;
constexpr int RightMargin = 100;       // plot ends at W - 100
constexpr int BottomMargin = 40;       // plot ends at H - 40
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
constexpr int LabelLeftMargin = 98;    // labels start at W - 98
constexpr int LabelAbove = 8;
constexpr int SmallestLabelPoint = 6;
constexpr int TimeBaseRight = 100;     // time base at (W - 100, H - 16)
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

/// Pixels of one trace, straight into the back buffer. A trace only ever moves down a column
/// or one column to the right, so every segment is one or two vertical spans. As with GDI
/// lines, a segment leaves out its end point, which the next segment starts from.
class TracePlotter {
public:
    /// The trace starts at row y of column x.
    TracePlotter(QImage& image, int colour, int x, int y)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height()),
          pixel_(0xFF000000u | windowsColourToRgb(colour)), x_(x), y_(y)
    {
    }
    ~TracePlotter() { flush(); }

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
        ++x_;
        if (n > left)
            rows(y_ + step * left, y - step);
        y_ = y;
    }

private:
    /// The path through a column is unbroken, so its pixels are one run of rows from the
    /// highest to the lowest; each is stored once, which is most of a redraw's time.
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
        if (x_ < 0 || x_ >= width_ || top > bottom)
            return;
        uchar* p = bits_ + static_cast<qsizetype>(top) * stride_ + static_cast<qsizetype>(x_) * 4;
        int n = bottom - top + 1;
        for (; n >= 4; n -= 4, p += 4 * stride_) {
            *reinterpret_cast<QRgb*>(p) = pixel_;
            *reinterpret_cast<QRgb*>(p + stride_) = pixel_;
            *reinterpret_cast<QRgb*>(p + 2 * stride_) = pixel_;
            *reinterpret_cast<QRgb*>(p + 3 * stride_) = pixel_;
        }
        for (; n > 0; --n, p += stride_)
            *reinterpret_cast<QRgb*>(p) = pixel_;
    }

    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
    QRgb pixel_;
    int x_;  // the present column
    int y_;  // the row the next segment starts from
    int top_ = INT_MAX;  // rows of the present column so far
    int bottom_ = INT_MIN;
};

}  // namespace

TScope::TScope(QWidget* parent)
    : QWidget(parent)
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

ScopeModel::LoadResult TScope::LoadRecording(int byteCount, const std::uint8_t* data)
{
    return load(byteCount, data);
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
        model_.SetPlotWidth(width() - 110);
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
    if (model_.SetChannel(key, colour, position, gain, visible))
        Redraw();
}

// ---- drawing ----

void TScope::Redraw()
{
    if (!model_.RedrawDue())
        return;
    const int W = width();
    const int H = height();
    const int w = W - 110;
    model_.ResizePlot(w);
    if (backBuffer_.size() != QSize(std::max(W, 1), std::max(H, 1)))
        backBuffer_ = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    backBuffer_.fill(windowsColourToRgb(White));

    QPainter painter(&backBuffer_);
    painter.setFont(font());

    makeLineMasks(W, H);
    const QRgb grid = 0xFF000000u | windowsColourToRgb(GridColour);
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

    int band = ScopeModel::BandHeight(model_.Channels(), H);

    painter.setFont(font());
    textAt(painter, W - TimeBaseRight, H - TimeTextFromBottom, model_.TimeBaseText(), Black, true);

    if (band == 0)
        band = 1;
    drawChannels(painter, band);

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
    const QPoint frame[] = {{PlotLeft, PlotTop}, {W - RightMargin, PlotTop}, {W - RightMargin, H - BottomMargin},
                            {PlotLeft, H - BottomMargin}, {PlotLeft, PlotTop}};
    painter.drawPolyline(frame, 5);
    painter.end();

    forgetPointer();
    model_.RedrawDone();
    update();
}

void TScope::drawChannels(QPainter& painter, int band)
{
    const int W = width();
    const int H = height();
    const int w = model_.PlotWidth();
    const int s = model_.StartColumn();
    const bool allOnOne = model_.CurrentArrangement() == ScopeModel::Arrangement::AllOnOne;
    const bool manual = model_.CurrentArrangement() == ScopeModel::Arrangement::Manual;
    int baseline = model_.FirstBaseline(H, band);

    const int channelCount = static_cast<int>(model_.Channels().size());
    // Each label's text is made once per redraw: the font is chosen from all of them, then they are drawn.
    labels_.assign(static_cast<std::size_t>(channelCount), QString());
    if (!allOnOne)
        for (int i = 0; i < channelCount; ++i) {
            const wykres& ch = model_.Channels()[static_cast<std::size_t>(i)];
            if (ch.visible && !isBar(ch))
                labels_[static_cast<std::size_t>(i)] = model_.LabelText(i);
        }
    chooseLabelFont(labels_);
    const bool drawLabels = !allOnOne && model_.LiveRunning();
    if (drawLabels)
        painter.setFont(labelFont_);
    for (int i = 0; i < channelCount; ++i) {
        const wykres ch = model_.Channels()[static_cast<std::size_t>(i)];
        if (!ch.visible)
            continue;
        if (isBar(ch)) {
            const bool fuel = ch.kind == -1;
            const int y = fuel ? FuelBarY : ErrorBarY;
            const int thickness = fuel ? FuelBarWidth : ErrorBarWidth;
            model_.DecodeValue(i, 0, band);  // sets the first colour
            model_.BarColumns(i, s, w, barColours_);
            // Each segment runs from the previous column to this one in the colour left by the
            // previous column's frames; runs of one colour become one rectangle.
            int p = 1;
            while (p < w) {
                const int colour = barColours_[static_cast<std::size_t>(p)];
                int q = p;
                while (q + 1 < w && barColours_[static_cast<std::size_t>(q + 1)] == colour)
                    ++q;
                painter.fillRect(p + PlotLeft - 1, y - thickness / 2, q - p + 1, thickness, windowsColour(colour));
                p = q + 1;
            }
            continue;
        }

        const int y = manual ? model_.ManualBaseline(H, ch.position) : baseline;
        if (model_.ShowZeroAxis() && y >= 0 && y < backBuffer_.height()) {
            QRgb* row = reinterpret_cast<QRgb*>(backBuffer_.scanLine(y));
            const QRgb axis = 0xFF000000u | windowsColourToRgb(ch.colour);
            for (const int x : axisMask_)
                row[x] = axis;
        }
        {
            // From the first frame's value to each column's first value and, zoomed out, down
            // the column to its other end.
            TracePlotter trace(backBuffer_, ch.colour, PlotLeft, clampTrace(y - model_.DecodeValue(i, 0, band)));
            model_.ValueColumns(i, s, w, band, columns_);
            const bool zoomed = model_.Zoom() > 1;
            for (int p = 0; p < w; ++p) {
                const ScopeModel::Column& c = columns_[static_cast<std::size_t>(p)];
                if (p == 0)
                    trace.down(clampTrace(y - c.min));
                else
                    trace.right(clampTrace(y - c.min));
                if (zoomed)
                    trace.down(clampTrace(y - c.max));
            }
        }

        if (!allOnOne) {
            model_.SetLabelPosition(i, W - LabelLeftMargin, y - LabelAbove);
            if (drawLabels)
                textAt(painter, W - LabelLeftMargin, y - LabelAbove, labels_[static_cast<std::size_t>(i)], ch.colour,
                       true);
        }
        if (model_.CurrentArrangement() == ScopeModel::Arrangement::Automatic)
            baseline += band;
    }
    if (drawLabels)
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
    if (GridFirst < column.width())
        for (int y = 0; y < column.height(); ++y)
            if (column.pixel(GridFirst, y) != white)
                gridMask_.push_back(y);

    QImage row(std::max(W, 1), 1, QImage::Format_RGB32);
    row.fill(white);
    {
        QPainter p(&row);
        p.setPen(cosmeticPen(Black, Qt::DotLine));
        p.drawLine(PlotLeft, 0, W - RightMargin, 0);
    }
    axisMask_.clear();
    for (int x = 0; x < row.width(); ++x)
        if (row.pixel(x, 0) != white)
            axisMask_.push_back(x);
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
    case Qt::Key_Up: model_.ZoomOut(); break;
    case Qt::Key_Down: model_.ZoomIn(); break;
    case Qt::Key_Left: model_.ScrollLeft(); break;
    case Qt::Key_Right: model_.ScrollRight(); break;
    case Qt::Key_F3: model_.SetCursor(1, x); break;
    case Qt::Key_F4: model_.SetCursor(2, x); break;
    case Qt::Key_F5: model_.ClearCursors(); break;
    default: return false;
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
