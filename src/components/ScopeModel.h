#pragma once

#include "wykres.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

/// Looks up a user-visible text by its English wording; the owner wires it to the language
/// module. Unset, the English wording is used.
using ScopeTextLookup = std::function<QString(const QString& englishText)>;

/// The oscilloscope's frame buffer (live capture or a loaded recording), its channels, the
/// decoding of one channel value out of one frame, and the scroll, zoom and cursor arithmetic
/// of the view. Holds no window; TScope draws it.
class ScopeModel
{
public:
    static constexpr int Pojemnosc = 10485760;  // bytes of the frame buffer (10 MiB)
    static constexpr int ZoomSteps[] = {1, 2, 5, 10, 20, 50, 100, 200};
    /// The plot's place in the control: its left and top edges, and the control's width beside it.
    static constexpr int PlotLeft = 10;
    static constexpr int PlotTop = 40;
    static constexpr int PlotMarginWidth = 110;
    /// The plot's width in a control this wide.
    static constexpr int PlotWidthIn(int controlWidth) { return controlWidth - PlotMarginWidth; }

    enum class LoadResult { Loaded, TooBig, Ignored };
    enum class Arrangement { Manual, Automatic, AllOnOne };

    /// The drawn range of one channel in one pixel column.
    struct Column
    {
        int min;
        int max;
    };
    /// Scroll-bar thumb corners, right and bottom exclusive.
    struct Thumb
    {
        int left, top, right, bottom;
    };

    struct FreeBuffer
    {
        void operator()(std::uint8_t* p) const noexcept { std::free(p); }
    };
    using FrameBuffer = std::unique_ptr<std::uint8_t[], FreeBuffer>;
    /// A frame buffer of Pojemnosc bytes that reads as zeros; its pages cost nothing until written.
    static FrameBuffer NewBuffer();

    ScopeModel();
    ~ScopeModel();
    ScopeModel(const ScopeModel&) = delete;
    ScopeModel& operator=(const ScopeModel&) = delete;

    // Capture and replay.
    void StartCapture(int period, int frameSize);
    /// No capture and none of its frames, as in a new model, until the next start.
    void EndCapture();
    /// Stores one frame of `length` bytes (zero-filled up to the frame size); false when ignored.
    /// A full live capture keeps going: the newest frame takes the place of the oldest one.
    bool AppendFrame(const std::uint8_t* frame, int length);
    LoadResult LoadRecording(int byteCount, const std::uint8_t* data);
    /// The same for frames already at the start of a buffer from NewBuffer (filled away from
    /// the window): when loaded, the model keeps that buffer and hands its own back in `frames`.
    LoadResult LoadRecording(int byteCount, FrameBuffer& frames);
    /// False when nothing changed (a paused live capture keeps its frames).
    bool ClearLive();

    // Channels.
    void AddChannel(int key, const QString& name, const QString& unit, int kind, int offset, int colour, double factor,
                    double gain, bool visible, const QString& format, int addend);
    /// Colour -1, position -1.0, gain -1.0 and visible -1 keep the field; false when no channel has the key.
    bool SetChannel(int key, int colour, double position, double gain, int visible);
    /// A copy of the channel, or an all-zero record when no channel has the key.
    wykres GetChannel(int key) const;
    void ClearChannels();
    /// Name and unit texts after a language change; false when no channel has the key.
    bool SetChannelTexts(int key, const QString& name, const QString& unit);
    const std::vector<wykres>& Channels() const { return channels_; }
    void SetLabelPosition(int index, int x, int y);

    /// Value of channel i in frame f: raw with height 0, else scaled to a band of that height.
    /// Also records the frame's fuel state, ignition and the bars' colours.
    int DecodeValue(int i, int f, int height);
    /// What DecodeValue would draw for each of w columns starting at column s, the smallest and
    /// largest over the column's frames (equal at zoom 1); leaves the recorded state as decoding
    /// every frame would.
    void ValueColumns(int i, int s, int w, int height, std::vector<Column>& out);
    /// Pen colour of a state bar before each of w columns: the colour the decoding of the
    /// previous column's frames left (the current bar colour before the first).
    void BarColumns(int i, int s, int w, std::vector<int>& colours);

    // State read by the view, the exports and the archive writer.
    bool Live() const { return live_; }
    bool Paused() const { return paused_; }
    bool LiveRunning() const { return live_ && !paused_; }
    int Count() const { return count_; }
    int LoadedBytes() const { return loadedBytes_; }
    int FrameSize() const { return frameSize_; }
    int SamplePeriod() const { return samplePeriod_; }
    int Zoom() const { return zoom_; }
    int Scroll() const { return scroll_; }
    int PlotWidth() const { return plotWidth_; }
    bool ShowZeroAxis() const { return showZeroAxis_; }
    Arrangement CurrentArrangement() const { return arrangement_; }
    bool ErrorFlag() const { return errorFlag_; }
    int FuelState() const { return fuelState_; }
    int Ignition() const { return ignition_; }
    int FuelBarColour() const { return fuelBarColour_; }
    int ErrorBarColour() const { return errorBarColour_; }
    /// The held frames one after another, oldest first (a capture that has dropped frames is
    /// put back in order here, once).
    const std::uint8_t* Buffer();
    /// Bytes a recording of the live capture holds: count x frame size.
    int RecordedBytes() const;
    /// Frames the running capture has dropped to make room since it started or was cleared;
    /// the oldest held frame is frame DroppedFrames() of the capture, for the time read-outs.
    int DroppedFrames() const { return dropped_; }
    /// Changes whenever the held frames are replaced, cleared or read with another frame size;
    /// appending a live frame leaves it, so a drawing of the older frames stays true.
    int FramesGeneration() const { return generation_; }

    void SetFrameSize(int frameSize);
    void SetSamplePeriod(int period) { samplePeriod_ = period; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetShowZeroAxis(bool show) { showZeroAxis_ = show; }
    void SetScroll(int scroll) { scroll_ = scroll; }
    void SetPlotWidth(int w) { plotWidth_ = w; }
    /// The plot took a new width: a browsed recording keeps its first shown frame at the left,
    /// and browsable frames stay in view (a recording loaded while its page was not laid out
    /// would otherwise be drawn before its first frame).
    void ResizePlot(int w);
    /// False when the arrangement was already selected.
    bool SetArrangement(Arrangement a);

    // View arithmetic.
    /// Frames that are drawn, scrolled, exported and saved (N).
    int BrowsableCount() const;
    /// Frames the view's right edge is measured from (N'): loaded frames, else the live count.
    int ViewFrameCount() const;
    /// True while the frames can be browsed: a paused capture or a loaded recording.
    bool FramesBrowsable() const;
    bool ScrollBarShown() const;
    /// The first column's frame group; column p shows frames (p + s) x zoom ..
    int StartColumn() const;
    Thumb ScrollThumb(int width) const;
    static int BandHeight(const std::vector<wykres>& channels, int height);
    int FirstBaseline(int height, int band) const;
    int ManualBaseline(int height, int position) const;

    /// Redraw divider: false (and counts) while a running capture skips this request.
    bool RedrawDue();
    void RedrawDone() { dividerCounter_ = 1; }
    int DividerCounter() const { return dividerCounter_; }
    void SetDividerCounter(int value) { dividerCounter_ = value; }

    static int ZoomOutStep(int zoom);
    static int ZoomInStep(int zoom);
    void ZoomOut();
    void ZoomIn();
    void ScrollLeft();
    void ScrollRight();
    /// Click or drag on the scroll bar of a control `width` pixels wide.
    void ScrollFromBar(int x, int width);
    /// Drag on the plot; `lastDragX` is updated.
    void Drag(int x, int& lastDragX);

    // Cursors K1 and K2 (screen x of the plot).
    void SetCursor(int which, double x);
    void ClearCursors();
    bool CursorSet(int which) const;
    double CursorX(int which) const;
    double CursorTime(int which) const;

    // Texts.
    void SetTextLookup(ScopeTextLookup lookup) { lookup_ = std::move(lookup); }
    QString Text(const QString& englishText) const;
    QString TimeBaseText() const;
    QString CursorText() const;
    /// Time read-out at plot column (x - 10 + s).
    QString CrosshairTimeText(int framePos) const;
    QString MeasurementText(int dx) const;
    /// Physical value of channel i at plot column framePos (x - 10 + s), 0 at or before the start.
    double CursorValue(int i, int framePos);
    /// The frame's error flag under the cursor, so the owner sees that frame's errors.
    void DecodeErrorFlagAt(int framePos);
    QString LabelText(int i);
    QString ReadOutText(int i, double value) const;

private:
    struct Summary;

    int framesInBuffer() const;
    LoadResult beginLoad(int byteCount, bool haveFrames);
    /// Byte `index` of the frames in their order, wherever the oldest frame lies in the buffer.
    std::uint8_t byte(std::int64_t index) const;
    int rawValue(int kind, int offset, std::int64_t p) const;
    static int scaled(int kind, int raw, double gain, int height);
    void recordFrameState(std::int64_t p);
    void setBarColour(int kind, int b);
    /// Bytes `from` .. `to` of the frames in their order, when they lie in the buffer one after
    /// another; null when a part is outside it or the capture wraps between them.
    const std::uint8_t* run(std::int64_t from, std::int64_t to) const;
    /// The summary of the channel's values, with the summaries of every visible channel built
    /// up to held frame `upto` in one pass over the frames; null for channels not summarised.
    const Summary* summaryUpTo(const wykres& channel, int upto);
    void extendSummaries(int upto);
    void invalidateSummaries(int fromFrame);
    void invalidateAllSummaries();
    void clampScroll();

    bool errorFlag_ = false;
    double cursorX_[2] = {0.0, 0.0};
    bool cursorSet_[2] = {false, false};
    int dividerCounter_ = 0;
    Arrangement arrangement_ = Arrangement::Automatic;
    bool live_ = false;
    int scroll_ = 0;
    int fuelState_ = 0;
    int ignition_ = 0;
    bool paused_ = false;
    bool showZeroAxis_ = true;
    int zoom_ = 1;
    int count_ = 0;
    int first_ = 0;  // buffer slot of frame 0 once a full capture has begun to drop frames
    int dropped_ = 0;  // frames dropped from the front since the capture started or was cleared
    int generation_ = 0;
    int loadedBytes_ = 0;
    int samplePeriod_ = 0;
    int frameSize_ = 0;
    int plotWidth_ = 0;
    int fuelBarColour_ = 0;
    int errorBarColour_ = 0;
    std::vector<wykres> channels_;
    FrameBuffer buffer_;  // Pojemnosc bytes; replaced only by a loaded recording's own
    std::int64_t writtenBytes_ = 0;  // beyond this many bytes the buffer holds only zeros
    std::vector<Summary> summaries_;
    ScopeTextLookup lookup_;
};
