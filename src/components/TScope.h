#pragma once

#include "ScopeModel.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

/// The oscilloscope of the main window: draws the frames of ScopeModel as traces over time,
/// scrolls and zooms with mouse and keys, measures with the cursors K1 and K2 and reads values
/// out under the mouse. Traces go into a back buffer; the crosshair, read-outs and measuring
/// line are an overlay that the next redraw removes.
class TScope : public QWidget
{
    Q_OBJECT
public:
    /// Owner callback while a loaded recording is browsed: key, error flag, value, fuel state, ignition.
    using CursorValueHandler = std::function<void(int key, bool errorFlag, double value, int fuelState, int ignition)>;
    /// Shows a message box (text, caption) with the error icon over the main window.
    using MessageHandler = std::function<void(const QString& text, const QString& caption)>;

    explicit TScope(QWidget* parent = nullptr);

    // Capture and replay.
    void StartCapture(int period, int frameSize);
    /// Stores one live-data frame of `length` bytes; redraws when asked and the frame was stored.
    void AppendFrame(const std::uint8_t* frame, int length, bool redraw);
    /// A copy of a recording for replay; set the frame size and sample period first.
    ScopeModel::LoadResult LoadRecording(int byteCount, const std::uint8_t* data);
    /// The same for frames in a buffer of the oscilloscope's own size, which it takes over.
    ScopeModel::LoadResult LoadRecording(int byteCount, ScopeModel::FrameBuffer& frames);
    void ClearLive();

    // Channels.
    void AddChannel(int key, const QString& name, const QString& unit, int kind, int offset, int colour, double factor,
                    double gain, bool visible, const QString& format, int addend);
    void SetChannel(int key, int colour, double position, double gain, int visible);
    wykres GetChannel(int key) const { return model_.GetChannel(key); }
    void ClearChannels() { model_.ClearChannels(); }
    /// The control as a new one: no channel, no capture, and nothing kept of their labels.
    void Reset();
    /// While one lives, channel changes wait with their redraw; the last one to go redraws once
    /// when any change asked for it, so setting many channels draws the plot once, not per channel.
    class ChannelBatch
    {
    public:
        explicit ChannelBatch(TScope& scope) : scope_(scope) { ++scope_.batches_; }
        ~ChannelBatch();
        ChannelBatch(const ChannelBatch&) = delete;
        ChannelBatch& operator=(const ChannelBatch&) = delete;

    private:
        TScope& scope_;
    };

    // Fields the main window sets.
    void SetFrameSize(int frameSize) { model_.SetFrameSize(frameSize); }
    void SetSamplePeriod(int period) { model_.SetSamplePeriod(period); }
    void SetPaused(bool paused) { model_.SetPaused(paused); }
    void SetShowZeroAxis(bool show) { model_.SetShowZeroAxis(show); }
    void SetTextLookup(ScopeTextLookup lookup) { model_.SetTextLookup(std::move(lookup)); }
    CursorValueHandler OnCursorValue;
    MessageHandler OnMessage;

    ScopeModel& Model() { return model_; }
    const ScopeModel& Model() const { return model_; }

    // Drawing and interaction.
    void Redraw();
    void Refresh() { Redraw(); }
    void ArrangeManual();
    void ArrangeAutomatic();
    void ArrangeAllOnOne();
    /// Keys the main window passes on (Qt key codes); false when the key means nothing here.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void SetKeyFocus();
    /// Writes the back buffer as a Windows bitmap file; false when it cannot be written.
    bool SaveScreenshot(const QString& fileName) const;
    void FireCursorValue(int key, bool errorFlag, double value, int fuelState, int ignition);

    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

    /// What the window shows over the back buffer until the next redraw.
    struct OverlayText
    {
        QPoint at;
        QString text;
        int colour;
    };
    struct Overlay
    {
        bool crosshair = false;
        QPoint crosshairAt;
        QString timeText;
        std::vector<OverlayText> readOuts;
        bool measurement = false;
        QPoint measureFrom;
        QPoint measureTo;
        QString measureText;
    };
    const QImage& BackBuffer() const { return backBuffer_; }
    /// Width of the room right of the plot where the value labels stand.
    static constexpr int LabelRoom = 96;
    /// The font of the value labels and read-outs of the last redraw: the control's own font,
    /// made smaller where needed so that every label fits its room.
    const QFont& LabelFont() const { return labelFont_; }
    const Overlay& CurrentOverlay() const { return overlay_; }
    /// Plot columns the last redraw drew afresh: the plot's width after a full redraw, fewer when
    /// only new live frames came in and the rest of the plot was moved along.
    int LastRedrawColumns() const { return lastRedrawColumns_; }
    /// Redraws done since the control was made (those the live divider skipped not counted).
    int RedrawCount() const { return redrawCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// A visible channel as the plot draws it, in channel order: a bar or a trace with its zero axis.
    struct Layer
    {
        int channel;
        bool bar;
        int baseline;  // a trace's zero line, also where its label stands
        int axisRow;  // row of the zero axis; -1 when none is drawn
        QRgb axisPixel;
    };
    /// What one layer leaves in one plot column: rows top..bottom in one colour (none when top > bottom).
    struct Cell
    {
        int top;
        int bottom;
        QRgb pixel;
    };
    /// What the last redraw showed, so that the next one can tell whether only new live frames
    /// came in since.
    struct DrawnView
    {
        bool continuable = false;  // a running capture following its newest frame
        QSize size;
        QFont font;
        int zoom = 0;
        int arrangement = 0;
        bool zeroAxis = false;
        int frameSize = 0;
        int band = 0;
        std::vector<wykres> channels;
        QString timeBase;
        int generation = 0;
        int start = 0;  // the first column's frame group
        int count = 0;  // frames held
        int dropped = 0;  // frames the capture had dropped
        std::vector<std::pair<int, int>> labelRows;  // rows (from, to) the labels may have touched
    };

    /// How far the plot moved since the last redraw: by columns, and the first column whose
    /// cells changed (it and those after it are drawn afresh).
    struct Shift
    {
        int by;
        int changed;
    };

    bool inPlot(int x, int y) const;
    bool inScrollBar(int x, int y) const;
    void redrawAll(int band);
    /// Moves the plot by the columns new live frames added and draws only what changed; false
    /// when the picture since the last redraw changed otherwise.
    bool redrawNewColumns(int band);
    /// The control, the view and the channels are drawn as last time, and the capture still runs.
    bool continuesDrawn(const DrawnView& now) const;
    /// The move since the last redraw when only new live frames came in; nothing otherwise.
    std::optional<Shift> shiftSinceDrawn(const DrawnView& now) const;
    /// Cells and pixels of the kept columns moved by the shift; the changed columns' cells made anew.
    void moveColumns(const Shift& shift, int band);
    /// For each row, how many cells of the columns to be moved cover it (0: the row stays as it is).
    std::vector<int> rowsOfMovedCells(const Shift& shift) const;
    /// Moved columns that land on another pattern of grid or zero axes get those pixels again.
    void repaintPatterns(const Shift& shift);
    /// Right of the plot: the rows the labels took (`drawnRows`) and take now drawn again; returns the latter.
    std::vector<std::pair<int, int>> redrawLabelStrip(const std::vector<std::pair<int, int>>& drawnRows);
    DrawnView viewNow(int band) const;
    void makeLayers(int band);
    void chooseLabels();
    /// Cells of plot columns a .. b - 1 of layer l (b is the plot width or a + 1).
    void computeCells(std::size_t l, int a, int b, int band);
    /// Zero axes and cells of plot columns a .. b - 1 over what the columns hold.
    void paintLayers(int a, int b);
    /// Plot columns a .. b - 1 drawn afresh: background, grid, layers and the plot frame.
    void paintColumns(int a, int b);
    /// Rows (from, to) right of the plot that the labels of this redraw may touch.
    std::vector<std::pair<int, int>> labelRowsNow() const;
    int lineHeight(const QFont& f) const;
    /// Places the value labels and draws them while the capture runs.
    void drawLabels(class QPainter& painter);
    /// Pixels of a dashed or dotted line as the painter draws it, found once per geometry: the
    /// painter's dashed lines cost most of a redraw otherwise.
    void makeLineMasks(int W, int H);
    void forgetPointer();
    void chooseLabelFont(const std::vector<QString>& labels);

    template <class Frames>
    ScopeModel::LoadResult load(int byteCount, Frames&& frames);

    ScopeModel model_;
    QImage backBuffer_;
    Overlay overlay_;
    int crosshairX_ = -1;
    int crosshairY_ = -1;
    int downX_ = -1;
    int downY_ = -1;
    bool held_ = false;
    int lastDragX_ = 0;
    std::vector<ScopeModel::Column> columns_;  // reused by every redraw
    std::vector<int> barColours_;
    std::vector<Layer> layers_;
    std::vector<Cell> cells_;  // plot column p, layer l at p * layers + l
    DrawnView drawn_;
    int lastRedrawColumns_ = 0;
    int redrawCount_ = 0;
    int batches_ = 0;
    bool batchRedrawWanted_ = false;
    mutable std::vector<std::pair<QFont, int>> lineHeights_;
    QSize masksFor_;  // control size the masks were made for
    std::vector<int> gridMask_;  // rows of a grid line
    std::vector<char> gridRow_;  // the same, one flag per row
    std::vector<int> axisMask_;  // columns of a zero axis
    std::vector<char> axisColumn_;  // the same, one flag per column
    std::vector<int> frameLeft_;  // rows of the plot frame in its left column
    std::vector<int> frameInner_;  // rows of the plot frame in the columns right of it
    QFont labelFont_;
    std::vector<QString> labels_;  // each channel's label of the present redraw; empty where none is drawn
    static constexpr int MaxRememberedLabels = 4096;
    QFont labelWidthsFont_;  // the control font the widths below were measured in
    std::map<qreal, QHash<QString, int>> labelWidths_;  // width of each label text, per point size
};
