#include "ScopeModel.h"

#include "DekoderRamkiBiezacej.h"

#include "NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Frame bytes every decoding reads besides the channel's own byte.
constexpr int FuelStateByte = DekoderRamkiBiezacej::StatusA;
constexpr int IgnitionByte = DekoderRamkiBiezacej::StatusB;
constexpr int FuelStateBits = DekoderRamkiBiezacej::MaskaTrybu;
constexpr int IgnitionBit = DekoderRamkiBiezacej::BitStacyjki;
constexpr int ErrorBits = DekoderRamkiBiezacej::BityBledu;

// Bar colours (Windows colour values).
constexpr int ErrorBarSet = 0x0000FF;
constexpr int ErrorBarClear = 0xC0DCC0;
constexpr int FuelBarColours[4] = {0x0079F2, 0x800080, 0xFF00FF, 0xFFFF00};  // petrol, waiting, switching, gas

constexpr int KindErrorBar = -2;
constexpr int KindFuelBar = -1;
constexpr int KindLowNibble = 8;
constexpr int KindHighNibble = 9;
constexpr int KindByte = 10;
constexpr int KindWord = 11;
constexpr int KindDifference = 12;
constexpr int KindInjectionTime = 110;

constexpr int ScrollStep = 10;  // columns per arrow key or drag step

// Frame-range summaries: aligned blocks whose smallest and largest raw value are kept, so a
// zoomed-out redraw looks at a few blocks per column instead of every frame. Zooms of 10 and
// more are multiples of the small block, 50 and more of the large one.
constexpr int SmallBlock = 10;
constexpr int LargeBlock = 50;
// Below this frame size the buffer holds so many frames that summaries would cost more memory
// than they save time; such recordings are decoded frame by frame.
constexpr int SummaryMinFrameSize = 16;

// Real-to-integer conversion truncating toward zero, kept inside a range that drawing can add
// and subtract without overflowing.
int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double limit = 1 << 30;
    if (v > limit)
        return 1 << 30;
    if (v < -limit)
        return -(1 << 30);
    return static_cast<int>(v);
}

// Inlined into the column loop, where it runs twice for every column of every channel.
inline int scaleRaw(int kind, int raw, double gain, int height)
{
    if (kind >= 0 && kind <= 7)
        return height * raw;
    switch (kind) {
    case KindLowNibble:
    case KindHighNibble:
        return truncToInt(gain * (raw * 0.25 * height));
    case KindByte:
    case KindDifference:
        return truncToInt(gain * (raw / 256.0 * height));
    case KindWord:
        return truncToInt(gain * (raw / 1024.0 * height));
    case KindInjectionTime:
        return truncToInt(gain * (raw / 1024.0 * height) * 0.04);
    default:
        return 0;
    }
}

bool summarisable(int kind)
{
    return (kind >= 0 && kind <= KindDifference) || kind == KindInjectionTime;
}

// Calls body with a reader of one decoding kind's raw value, given a pointer to the channel's
// byte in a frame (the bytes next to it readable), so that loops over frames are compiled
// once per kind instead of choosing the kind for every frame.
template <class Body>
void withReader(int kind, Body&& body)
{
    using Byte = const std::uint8_t*;
    if (kind >= 0 && kind <= 7) {
        body([kind](Byte p) -> int { return (p[0] >> kind) & 1; });
        return;
    }
    switch (kind) {
    case KindLowNibble:
        body([](Byte p) -> int { return p[0] & 0x0F; });
        break;
    case KindHighNibble:
        body([](Byte p) -> int { return p[0] >> 4; });
        break;
    case KindByte:
        body([](Byte p) -> int { return p[0]; });
        break;
    case KindWord:
    case KindInjectionTime:
        body([](Byte p) -> int { return p[0] + 256 * p[1]; });
        break;
    case KindDifference:
        body([](Byte p) -> int { return p[0] - p[-1]; });
        break;
    default:
        body([](Byte) -> int { return 0; });
        break;
    }
}

/// Smallest and largest value of `count` frames `stride` bytes apart, the first at q.
template <class Reader>
inline void minMaxFrames(const Reader& read, const std::uint8_t* q, int count, std::int64_t stride, int& rmin,
                         int& rmax)
{
    for (int k = 0; k < count; ++k, q += stride) {
        const int r = read(q);
        rmin = std::min(rmin, r);
        rmax = std::max(rmax, r);
    }
}

}  // namespace

// Blocks are numbered by the frame's number in the capture (its index plus the frames dropped
// before it), so they stay aligned while a full capture drops its oldest frames; block b is
// kept in slot b modulo the slot count, which is more than the buffer's frames ever span.
struct ScopeModel::Summary
{
    int offset;
    int kind;
    int valid = 0;  // capture frames below valid are summarised; a multiple of LargeBlock
    std::vector<int> smallMin, smallMax, largeMin, largeMax;

    /// Widens rmin .. rmax by whole blocks from capture frame n (a small block's start) while they
    /// are summarised and end by held frame hi: large ones where they start, small ones otherwise.
    /// Returns the capture frame after the last block taken.
    std::int64_t takeBlocks(std::int64_t n, std::int64_t hi, std::int64_t dropped, int& rmin, int& rmax) const
    {
        // Block b's slot; without dropped frames the block numbers never reach the slot count.
        const auto slot = [dropped](std::int64_t b, std::size_t count) {
            return dropped == 0 ? static_cast<std::size_t>(b) : static_cast<std::size_t>(b) % count;
        };
        while (n + SmallBlock <= valid && n - dropped + SmallBlock - 1 <= hi) {
            if (n % LargeBlock == 0 && n + LargeBlock <= valid && n - dropped + LargeBlock - 1 <= hi) {
                const std::size_t k = slot(n / LargeBlock, largeMin.size());
                rmin = std::min(rmin, largeMin[k]);
                rmax = std::max(rmax, largeMax[k]);
                n += LargeBlock;
            } else {
                const std::size_t k = slot(n / SmallBlock, smallMin.size());
                rmin = std::min(rmin, smallMin[k]);
                rmax = std::max(rmax, smallMax[k]);
                n += SmallBlock;
            }
        }
        return n;
    }
};

// The buffer starts as zeros without being written: the system hands out a block this large as
// untouched pages that read as zero and cost nothing until a capture or a recording fills them.
// Zeroing 10 MiB here would be a fifth of the program's start, for a page that may never open.
ScopeModel::FrameBuffer ScopeModel::NewBuffer()
{
    FrameBuffer buffer(static_cast<std::uint8_t*>(std::calloc(Pojemnosc, 1)));
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

ScopeModel::ScopeModel() : buffer_(NewBuffer()) { }

ScopeModel::~ScopeModel() = default;

// ---- capture and replay ----

void ScopeModel::StartCapture(int period, int frameSize)
{
    loadedBytes_ = 0;
    samplePeriod_ = period;
    frameSize_ = frameSize;
    live_ = true;
    count_ = 0;
    first_ = 0;
    dropped_ = 0;
    scroll_ = 0;
    zoom_ = 1;
    ClearCursors();
    // Only what was written since the last start can be other than zero: an identification
    // starts a capture, and the whole 10 MiB each time would cost more than the rest of it.
    std::memset(buffer_.get(), 0, static_cast<std::size_t>(writtenBytes_));
    writtenBytes_ = 0;
    invalidateAllSummaries();
    ++generation_;
}

void ScopeModel::EndCapture()
{
    StartCapture(samplePeriod_, frameSize_);
    live_ = false;
    paused_ = false;
}

bool ScopeModel::AppendFrame(const std::uint8_t* frame, int length)
{
    const int s = frameSize_;
    if (paused_ || s <= 0 || s > Pojemnosc)
        return false;
    const int capacity = framesInBuffer();
    int slot;
    if (count_ >= capacity && live_) {
        // Full: the oldest frame makes room, so the capture always holds the newest frames.
        slot = first_;
        first_ = (first_ + 1) % capacity;
        ++dropped_;
        --count_;
    } else {
        if (count_ >= capacity) {
            count_ = 0;  // frames appended over a loaded recording start again at its start
            ++generation_;
        }
        slot = (first_ + count_) % capacity;
    }
    std::uint8_t* at = buffer_.get() + static_cast<std::int64_t>(slot) * s;
    writtenBytes_ = std::max(writtenBytes_, static_cast<std::int64_t>(slot + 1) * s);
    const int copied = frame ? std::clamp(length, 0, s) : 0;
    if (copied > 0)
        std::memcpy(at, frame, static_cast<std::size_t>(copied));
    std::memset(at + copied, 0, static_cast<std::size_t>(s - copied));
    invalidateSummaries(count_);
    ++count_;
    return true;
}

ScopeModel::LoadResult ScopeModel::LoadRecording(int byteCount, const std::uint8_t* data)
{
    const LoadResult result = beginLoad(byteCount, data != nullptr);
    if (result == LoadResult::Loaded) {
        std::memcpy(buffer_.get(), data, static_cast<std::size_t>(byteCount));
        writtenBytes_ = std::max<std::int64_t>(writtenBytes_, byteCount);
        invalidateAllSummaries();
        ++generation_;
    }
    return result;
}

ScopeModel::LoadResult ScopeModel::LoadRecording(int byteCount, FrameBuffer& frames)
{
    const LoadResult result = beginLoad(byteCount, frames != nullptr);
    if (result == LoadResult::Loaded) {
        buffer_.swap(frames);
        writtenBytes_ = Pojemnosc;  // a buffer of the reader's, every byte of it
        invalidateAllSummaries();
        ++generation_;
    }
    return result;
}

ScopeModel::LoadResult ScopeModel::beginLoad(int byteCount, bool haveFrames)
{
    if (byteCount > Pojemnosc)
        return LoadResult::TooBig;
    if (byteCount <= 0 || frameSize_ <= 0 || !haveFrames)
        return LoadResult::Ignored;
    live_ = false;
    paused_ = false;
    first_ = 0;
    dropped_ = 0;
    loadedBytes_ = byteCount;
    zoom_ = 1;
    scroll_ = std::max(byteCount / frameSize_ - plotWidth_, 0);
    ClearCursors();
    return LoadResult::Loaded;
}

bool ScopeModel::ClearLive()
{
    if (live_ && paused_)
        return false;
    count_ = 0;
    ++generation_;
    dividerCounter_ = zoom_;
    if (live_ && (first_ != 0 || dropped_ != 0)) {
        first_ = 0;
        dropped_ = 0;
        invalidateAllSummaries();  // their blocks are numbered from the old capture's start
    }
    return true;
}

const std::uint8_t* ScopeModel::Buffer()
{
    if (first_ != 0) {
        std::uint8_t* start = buffer_.get();
        const std::int64_t held = static_cast<std::int64_t>(framesInBuffer()) * frameSize_;
        std::rotate(start, start + static_cast<std::int64_t>(first_) * frameSize_, start + held);
        writtenBytes_ = std::max(writtenBytes_, held);
        first_ = 0;
    }
    return buffer_.get();
}

int ScopeModel::RecordedBytes() const
{
    if (frameSize_ <= 0)
        return 0;
    return static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(count_) * frameSize_, Pojemnosc));
}

void ScopeModel::SetFrameSize(int frameSize)
{
    if (frameSize != frameSize_) {
        invalidateAllSummaries();
        // Frames of the old size are not frames of the new one; they are read from the start.
        first_ = 0;
        dropped_ = 0;
        ++generation_;
    }
    frameSize_ = frameSize;
}

bool ScopeModel::SetArrangement(Arrangement a)
{
    if (arrangement_ == a)
        return false;
    arrangement_ = a;
    return true;
}

// ---- channels ----

void ScopeModel::AddChannel(int key, const QString& name, const QString& unit, int kind, int offset, int colour,
                            double factor, double gain, bool visible, const QString& format, int addend)
{
    wykres w;
    w.key = key;
    w.name = name;
    w.unit = unit;
    w.offset = offset;
    w.kind = kind;
    w.colour = colour;
    w.factor = factor;
    w.gain = gain;
    w.visible = visible;
    w.format = format;
    w.addend = addend;
    channels_.push_back(w);
}

bool ScopeModel::SetChannel(int key, int colour, double position, double gain, int visible)
{
    for (wykres& w : channels_) {
        if (w.key != key)
            continue;
        if (colour != -1)
            w.colour = colour;
        if (position != -1.0)
            w.position = truncToInt(position);
        if (gain != -1.0)
            w.gain = gain;
        if (visible != -1)
            w.visible = visible != 0;
        return true;
    }
    return false;
}

wykres ScopeModel::GetChannel(int key) const
{
    for (const wykres& w : channels_)
        if (w.key == key)
            return w;
    return wykres{};
}

void ScopeModel::ClearChannels()
{
    channels_.clear();
}

bool ScopeModel::SetChannelTexts(int key, const QString& name, const QString& unit)
{
    for (wykres& w : channels_) {
        if (w.key == key) {
            w.name = name;
            w.unit = unit;
            return true;
        }
    }
    return false;
}

void ScopeModel::SetLabelPosition(int index, int x, int y)
{
    if (index >= 0 && index < static_cast<int>(channels_.size())) {
        channels_[static_cast<std::size_t>(index)].labelX = x;
        channels_[static_cast<std::size_t>(index)].labelY = y;
    }
}

// ---- decoding ----

int ScopeModel::framesInBuffer() const
{
    return frameSize_ > 0 ? Pojemnosc / frameSize_ : 0;
}

std::uint8_t ScopeModel::byte(std::int64_t index) const
{
    if (index < 0 || index >= Pojemnosc)
        return 0;
    if (first_ == 0)
        return buffer_[static_cast<std::size_t>(index)];
    const std::int64_t held = static_cast<std::int64_t>(framesInBuffer()) * frameSize_;
    if (index >= held)
        return 0;
    std::int64_t at = index + static_cast<std::int64_t>(first_) * frameSize_;
    if (at >= held)
        at -= held;
    return buffer_[static_cast<std::size_t>(at)];
}

int ScopeModel::rawValue(int kind, int offset, std::int64_t p) const
{
    const std::int64_t at = p + offset;
    if (kind >= 0 && kind <= 7)
        return (byte(at) >> kind) & 1;
    switch (kind) {
    case KindLowNibble:
        return byte(at) & 0x0F;
    case KindHighNibble:
        return byte(at) >> 4;
    case KindByte:
        return byte(at);
    case KindWord:
    case KindInjectionTime:
        return byte(at) + 256 * byte(at + 1);
    case KindDifference:
        return byte(at) - byte(at - 1);
    default:
        return 0;
    }
}

int ScopeModel::scaled(int kind, int raw, double gain, int height)
{
    return scaleRaw(kind, raw, gain, height);
}

void ScopeModel::recordFrameState(std::int64_t p)
{
    fuelState_ = byte(p + FuelStateByte) & FuelStateBits;
    ignition_ = byte(p + IgnitionByte) & IgnitionBit;
}

void ScopeModel::setBarColour(int kind, int b)
{
    if (kind == KindErrorBar) {
        errorFlag_ = (b & ErrorBits) != 0;
        errorBarColour_ = errorFlag_ ? ErrorBarSet : ErrorBarClear;
    } else if (kind == KindFuelBar) {
        fuelBarColour_ = FuelBarColours[b & FuelStateBits];
    }
}

int ScopeModel::DecodeValue(int i, int f, int height)
{
    if (i < 0 || i >= static_cast<int>(channels_.size()) || f < 0 || f >= framesInBuffer())
        return 0;
    const wykres& ch = channels_[static_cast<std::size_t>(i)];
    const std::int64_t p = static_cast<std::int64_t>(f) * frameSize_;
    recordFrameState(p);
    if (ch.kind == KindErrorBar || ch.kind == KindFuelBar) {
        setBarColour(ch.kind, byte(p + ch.offset));
        return 0;
    }
    const int raw = rawValue(ch.kind, ch.offset, p);
    return height == 0 ? raw : scaled(ch.kind, raw, ch.gain, height);
}

const std::uint8_t* ScopeModel::run(std::int64_t from, std::int64_t to) const
{
    if (from < 0 || to >= Pojemnosc || from > to)
        return nullptr;
    if (first_ == 0)
        return buffer_.get() + from;
    const std::int64_t held = static_cast<std::int64_t>(framesInBuffer()) * frameSize_;
    if (to >= held)
        return nullptr;
    const std::int64_t shift = static_cast<std::int64_t>(first_) * frameSize_;
    std::int64_t a = from + shift;
    std::int64_t b = to + shift;
    if (a >= held) {
        a -= held;
        b -= held;
    }
    return b < held ? buffer_.get() + a : nullptr;
}

const ScopeModel::Summary* ScopeModel::summaryUpTo(const wykres& channel, int upto)
{
    if (frameSize_ < SummaryMinFrameSize || !summarisable(channel.kind))
        return nullptr;
    const auto find = [this](int offset, int kind) -> Summary* {
        for (Summary& s : summaries_)
            if (s.offset == offset && s.kind == kind)
                return &s;
        return nullptr;
    };
    if (!find(channel.offset, channel.kind)) {
        // The first zoomed-out redraw needs every visible channel: they are summarised together.
        for (const wykres& w : channels_)
            if ((w.visible || &w == &channel) && summarisable(w.kind) && !find(w.offset, w.kind))
                summaries_.push_back(Summary{w.offset, w.kind, 0, {}, {}, {}, {}});
    }
    extendSummaries(upto);
    return find(channel.offset, channel.kind);
}

void ScopeModel::extendSummaries(int upto)
{
    // In capture frame numbers; blocks reaching back before the oldest held frame are not kept.
    const int limit = std::min(upto, framesInBuffer()) + dropped_;
    const int firstWhole = (dropped_ + LargeBlock - 1) / LargeBlock * LargeBlock;
    int from = INT_MAX;
    for (Summary& s : summaries_) {
        s.valid = std::max(s.valid, firstWhole);
        from = std::min(from, s.valid);
    }
    if (from == INT_MAX || from + LargeBlock > limit)
        return;
    const int end = from + (limit - from) / LargeBlock * LargeBlock;  // blocks below end get built
    const std::size_t large = static_cast<std::size_t>(framesInBuffer() / LargeBlock + 2);
    const std::size_t small = large * (LargeBlock / SmallBlock);
    for (Summary& s : summaries_) {
        if (s.valid < end && s.largeMin.size() != large) {
            s.largeMin.resize(large);
            s.largeMax.resize(large);
            s.smallMin.resize(small);
            s.smallMax.resize(small);
        }
    }
    // Block by block for all channels at once, so each block's frames are read from memory once
    // and stay in the cache while every channel takes its values from them.
    const std::int64_t fs = frameSize_;
    for (int block = from; block < end; block += LargeBlock) {
        const std::int64_t firstByte = static_cast<std::int64_t>(block - dropped_) * fs;
        const std::size_t largeSlot = static_cast<std::size_t>(block / LargeBlock) % large;
        const std::size_t smallSlot =
            static_cast<std::size_t>(block / SmallBlock) % small;  // + 0 .. 4 stays below small
        for (Summary& s : summaries_) {
            if (s.valid > block)
                continue;
            const std::uint8_t* q = run(firstByte + s.offset - 1, firstByte + (LargeBlock - 1) * fs + s.offset + 1);
            int lmin = INT_MAX, lmax = INT_MIN;
            withReader(s.kind, [&](auto read) {
                for (int k = 0; k < LargeBlock / SmallBlock; ++k) {
                    int smin = INT_MAX, smax = INT_MIN;
                    const std::int64_t at = firstByte + k * SmallBlock * fs;
                    if (q)
                        minMaxFrames(read, q + 1 + k * SmallBlock * fs, SmallBlock, fs, smin, smax);
                    else
                        for (int f = 0; f < SmallBlock; ++f) {
                            const int r = rawValue(s.kind, s.offset, at + f * fs);
                            smin = std::min(smin, r);
                            smax = std::max(smax, r);
                        }
                    s.smallMin[smallSlot + static_cast<std::size_t>(k)] = smin;
                    s.smallMax[smallSlot + static_cast<std::size_t>(k)] = smax;
                    lmin = std::min(lmin, smin);
                    lmax = std::max(lmax, smax);
                }
            });
            s.largeMin[largeSlot] = lmin;
            s.largeMax[largeSlot] = lmax;
        }
    }
    for (Summary& s : summaries_)
        s.valid = std::max(s.valid, end);
}

void ScopeModel::invalidateSummaries(int fromFrame)
{
    if (frameSize_ <= 0)
        return;
    for (Summary& s : summaries_) {
        // A frame's value may read bytes of the frames around it (offset beyond the frame,
        // the byte before it, the high byte after it): start at the first frame that reads the slot.
        const std::int64_t firstByte = (static_cast<std::int64_t>(fromFrame) + dropped_) * frameSize_ - s.offset - 1;
        std::int64_t first = firstByte >= 0 ? firstByte / frameSize_ : -((-firstByte + frameSize_ - 1) / frameSize_);
        first = std::max<std::int64_t>(first, 0);
        const int start = static_cast<int>(std::min<std::int64_t>(first, INT_MAX)) / LargeBlock * LargeBlock;
        s.valid = std::min(s.valid, start);
    }
}

void ScopeModel::invalidateAllSummaries()
{
    summaries_.clear();
}

void ScopeModel::ValueColumns(int i, int s, int w, int height, std::vector<Column>& out)
{
    out.assign(static_cast<std::size_t>(std::max(w, 0)), Column{0, 0});
    if (i < 0 || i >= static_cast<int>(channels_.size()) || w <= 0)
        return;
    const int zoom = zoom_;
    const wykres& ch = channels_[static_cast<std::size_t>(i)];
    if (zoom == 1 && (height == 0 || ch.kind == KindErrorBar || ch.kind == KindFuelBar)) {
        // Raw values and the bars' colours come only from decoding each frame.
        for (int p = 0; p < w; ++p) {
            const int d = DecodeValue(i, p + s, height);
            out[static_cast<std::size_t>(p)] = {d, d};
        }
        return;
    }
    const int kind = ch.kind;
    const int offset = ch.offset;
    const double gain = ch.gain;
    const std::int64_t fs = frameSize_;
    const std::int64_t lastValid = static_cast<std::int64_t>(framesInBuffer()) - 1;
    const std::int64_t viewEnd = (static_cast<std::int64_t>(s) + w) * zoom - 1;
    // Summaries pay off only where a column holds a whole block.
    const Summary* summary = zoom >= SmallBlock
        ? summaryUpTo(ch, static_cast<int>(std::clamp<std::int64_t>(viewEnd + 1, 0, INT_MAX)))
        : nullptr;
    const int valid = summary ? summary->valid : 0;
    const std::int64_t dropped = dropped_;
    // The oldest held frame's value may read a byte before it, which is gone once frames have
    // been dropped; the block it starts is decoded frame by frame.
    const std::int64_t firstUsable = dropped > 0 ? dropped + 1 : 0;
    std::int64_t lastDecoded = -1;
    // Without dropped frames the blocks lie in their slots in order from the first frame.
    const int whole = summary && dropped == 0 ? (zoom % LargeBlock == 0       ? LargeBlock
                                                     : zoom % SmallBlock == 0 ? SmallBlock
                                                                              : 0)
                                              : 0;
    const int* wholeMin = whole == LargeBlock ? summary->largeMin.data()
        : whole == SmallBlock                 ? summary->smallMin.data()
                                              : nullptr;
    const int* wholeMax = whole == LargeBlock ? summary->largeMax.data()
        : whole == SmallBlock                 ? summary->smallMax.data()
                                              : nullptr;

    withReader(kind, [&](auto read) {
        // Frames a .. b one by one.
        const auto frames = [&](std::int64_t a, std::int64_t b, int& rmin, int& rmax) {
            if (a > b)
                return;
            if (const std::uint8_t* q = run(a * fs + offset - 1, b * fs + offset + 1)) {
                minMaxFrames(read, q + 1, static_cast<int>(b - a + 1), fs, rmin, rmax);
                return;
            }
            for (std::int64_t f = a; f <= b; ++f) {
                const int r = rawValue(kind, offset, f * fs);
                rmin = std::min(rmin, r);
                rmax = std::max(rmax, r);
            }
        };
        for (int p = 0; p < w; ++p) {
            const std::int64_t a = (static_cast<std::int64_t>(p) + s) * zoom;
            const std::int64_t b = a + zoom - 1;
            const std::int64_t lo = std::max<std::int64_t>(a, 0);
            const std::int64_t hi = std::min(b, lastValid);
            int vmin = INT_MAX, vmax = INT_MIN;
            if (lo <= hi) {
                int rmin = INT_MAX, rmax = INT_MIN;
                std::int64_t f = lo;
                if (whole > 0 && a == lo && b == hi && b < valid) {
                    // Zooms that are multiples of a block start every column on one: its blocks only.
                    for (std::int64_t k = a / whole; k <= b / whole; ++k) {
                        rmin = std::min(rmin, wholeMin[k]);
                        rmax = std::max(rmax, wholeMax[k]);
                    }
                    f = hi + 1;
                } else if (summary) {
                    // Frames up to the first whole small block one by one, then whole blocks
                    // (large ones where they start) while they are summarised, then the rest.
                    std::int64_t n = std::max(lo + dropped, firstUsable);  // numbered in the capture
                    n = (n + SmallBlock - 1) / SmallBlock * SmallBlock;
                    if (n + SmallBlock <= valid && n - dropped + SmallBlock - 1 <= hi) {
                        frames(lo, n - dropped - 1, rmin, rmax);
                        f = summary->takeBlocks(n, hi, dropped, rmin, rmax) - dropped;
                    }
                }
                frames(f, hi, rmin, rmax);
                lastDecoded = hi;
                // Scaling is monotonic in the raw value, so the column's extremes are those of the raw extremes.
                const int e1 = scaleRaw(kind, rmin, gain, height);
                const int e2 = rmax == rmin ? e1 : scaleRaw(kind, rmax, gain, height);
                vmin = std::min(e1, e2);
                vmax = std::max(e1, e2);
            }
            if (a < lo || b > hi) {  // frames outside the buffer decode as 0
                vmin = std::min(vmin, 0);
                vmax = std::max(vmax, 0);
            }
            out[static_cast<std::size_t>(p)] = {vmin, vmax};
        }
    });
    if (lastDecoded >= 0)
        recordFrameState(lastDecoded * fs);
}

void ScopeModel::BarColumns(int i, int s, int w, std::vector<int>& colours)
{
    colours.assign(static_cast<std::size_t>(std::max(w, 0)), 0);
    if (i < 0 || i >= static_cast<int>(channels_.size()) || w <= 0)
        return;
    const wykres ch = channels_[static_cast<std::size_t>(i)];
    const std::int64_t lastValid = static_cast<std::int64_t>(framesInBuffer()) - 1;
    const int zoom = zoom_;
    std::int64_t lastDecoded = -1;
    int colour = ch.kind == KindErrorBar ? errorBarColour_ : fuelBarColour_;
    for (int p = 0; p < w; ++p) {
        colours[static_cast<std::size_t>(p)] = colour;
        const std::int64_t a = (static_cast<std::int64_t>(p) + s) * zoom;
        const std::int64_t hi = std::min(a + zoom - 1, lastValid);
        if (std::max<std::int64_t>(a, 0) <= hi && hi != lastDecoded) {
            lastDecoded = hi;
            setBarColour(ch.kind, byte(hi * frameSize_ + ch.offset));
            colour = ch.kind == KindErrorBar ? errorBarColour_ : fuelBarColour_;
        }
    }
    if (lastDecoded >= 0)
        recordFrameState(lastDecoded * frameSize_);
}

// ---- view arithmetic ----

int ScopeModel::BrowsableCount() const
{
    if (live_ && paused_)
        return count_;
    if (loadedBytes_ > 0 && frameSize_ > 0)
        return loadedBytes_ / frameSize_;
    return 0;
}

int ScopeModel::ViewFrameCount() const
{
    if (loadedBytes_ != 0)
        return frameSize_ > 0 ? loadedBytes_ / frameSize_ : 0;
    return count_;
}

bool ScopeModel::FramesBrowsable() const
{
    return (live_ && paused_) || loadedBytes_ > 0;
}

bool ScopeModel::ScrollBarShown() const
{
    return (live_ && paused_) || (loadedBytes_ != 0 && frameSize_ != 0);
}

int ScopeModel::StartColumn() const
{
    return -scroll_ / zoom_ + ViewFrameCount() / zoom_ - plotWidth_;
}

ScopeModel::Thumb ScopeModel::ScrollThumb(int width) const
{
    const int m = ViewFrameCount();
    const double w = plotWidth_;
    double a = 0.0, b = 0.0;
    if (m > 0 && m >= plotWidth_) {
        a = static_cast<double>(scroll_) / m * w;
        b = std::max(w - (zoom_ * w / m) * w, 0.0);
    }
    return {truncToInt(12 + b - a), 5, truncToInt(width - 102 - a), 20};
}

int ScopeModel::BandHeight(const std::vector<wykres>& channels, int height)
{
    if (channels.empty())
        return 1;
    const auto n = std::count_if(channels.begin(), channels.end(),
                                 [](const wykres& w) { return w.visible && w.key != -1 && w.key != -2; });
    return n > 0 ? (height - 80) / static_cast<int>(n) : height - 80;
}

int ScopeModel::FirstBaseline(int height, int band) const
{
    if (arrangement_ == Arrangement::AllOnOne)
        return truncToInt((height - 40) * 0.5) + 40;
    return PlotTop + band;
}

int ScopeModel::ManualBaseline(int height, int position) const
{
    return truncToInt((height - 40) * (100 - position) * 0.01);
}

bool ScopeModel::RedrawDue()
{
    if (LiveRunning() && dividerCounter_ != zoom_) {
        ++dividerCounter_;
        return false;
    }
    return true;
}

int ScopeModel::ZoomOutStep(int zoom)
{
    for (std::size_t k = 0; k + 1 < std::size(ZoomSteps); ++k)
        if (ZoomSteps[k] == zoom)
            return ZoomSteps[k + 1];
    return 200;
}

int ScopeModel::ZoomInStep(int zoom)
{
    for (std::size_t k = 1; k < std::size(ZoomSteps); ++k)
        if (ZoomSteps[k] == zoom)
            return ZoomSteps[k - 1];
    return 1;
}

namespace {
void afterZoom(int& scroll, int& divider, bool live, bool running, int n, int w, int zoom)
{
    if (live)
        divider = zoom;
    scroll = std::max(n - w * zoom, 0);
    if (live && running)
        scroll = 0;
}
}  // namespace

void ScopeModel::ZoomOut()
{
    zoom_ = ZoomOutStep(zoom_);
    afterZoom(scroll_, dividerCounter_, live_, !paused_, BrowsableCount(), plotWidth_, zoom_);
}

void ScopeModel::ZoomIn()
{
    zoom_ = ZoomInStep(zoom_);
    afterZoom(scroll_, dividerCounter_, live_, !paused_, BrowsableCount(), plotWidth_, zoom_);
}

void ScopeModel::ScrollLeft()
{
    const int n = BrowsableCount();
    if (LiveRunning() || n < plotWidth_ || n / zoom_ < plotWidth_)
        return;
    scroll_ = std::min(scroll_ + ScrollStep * zoom_, n - plotWidth_ * zoom_);
}

void ScopeModel::ScrollRight()
{
    const int n = BrowsableCount();
    if (LiveRunning() || n < plotWidth_ || n / zoom_ < plotWidth_)
        return;
    scroll_ = std::max(scroll_ - ScrollStep * zoom_, 0);
}

void ScopeModel::ScrollFromBar(int x, int width)
{
    const int w = PlotWidthIn(width);
    if (w <= 0)
        return;
    const double share = 1.0 - static_cast<double>(x - PlotLeft) / w;
    scroll_ = std::max(truncToInt(share * (BrowsableCount() - static_cast<double>(plotWidth_) * zoom_)), 0);
}

void ScopeModel::Drag(int x, int& lastDragX)
{
    if (x < lastDragX)
        scroll_ += ScrollStep * zoom_;
    else
        scroll_ -= ScrollStep * zoom_;
    lastDragX = x;
    clampScroll();
}

void ScopeModel::ResizePlot(int w)
{
    if (w == plotWidth_)
        return;
    const int before = plotWidth_;
    plotWidth_ = w;
    if (!FramesBrowsable())
        return;
    if (!live_)
        scroll_ += (before - w) * zoom_;
    clampScroll();
}

void ScopeModel::clampScroll()
{
    scroll_ = std::max(std::min(scroll_, BrowsableCount() - plotWidth_ * zoom_), 0);
}

// ---- cursors ----

void ScopeModel::SetCursor(int which, double x)
{
    if (which == 1 || which == 2) {
        cursorX_[which - 1] = x;
        cursorSet_[which - 1] = true;
    }
}

void ScopeModel::ClearCursors()
{
    cursorSet_[0] = cursorSet_[1] = false;
}

bool ScopeModel::CursorSet(int which) const
{
    return (which == 1 || which == 2) && cursorSet_[which - 1];
}

double ScopeModel::CursorX(int which) const
{
    return (which == 1 || which == 2) ? cursorX_[which - 1] : 0.0;
}

double ScopeModel::CursorTime(int which) const
{
    // Times count from the start of the capture, also after its oldest frames were dropped.
    const double frame = std::max((StartColumn() + CursorX(which) - PlotLeft) * zoom_, 0.0) + dropped_;
    return samplePeriod_ * frame * 0.001;
}

// ---- texts ----

QString ScopeModel::Text(const QString& englishText) const
{
    return lookup_ ? lookup_(englishText) : englishText;
}

QString ScopeModel::TimeBaseText() const
{
    const std::int64_t seconds = static_cast<std::int64_t>(zoom_) * samplePeriod_ * 50 / 1000;
    return QString::number(seconds) + Text(QStringLiteral(" [s/dz]"));
}

QString ScopeModel::CursorText() const
{
    const QString seconds = Text(QStringLiteral(" [s]"));
    const QString gap = QStringLiteral("        ");  // keeps the three times apart
    const QString k1 =
        Text(QStringLiteral("K1 = ")) + NumberText::FormatFloat(QStringLiteral("0.0"), CursorTime(1)) + seconds;
    const QString k2 =
        Text(QStringLiteral("K2 = ")) + NumberText::FormatFloat(QStringLiteral("0.0"), CursorTime(2)) + seconds;
    if (CursorSet(1) && CursorSet(2))
        return k1 + gap + k2 + gap + Text(QStringLiteral("K2-K1 = "))
            + NumberText::FormatFloat(QStringLiteral("0.0"), CursorTime(2) - CursorTime(1)) + seconds;
    if (CursorSet(1))
        return k1;
    if (CursorSet(2))
        return k2;
    return QString();
}

QString ScopeModel::CrosshairTimeText(int framePos) const
{
    const double frame = std::max(static_cast<double>(framePos) * zoom_, 0.0) + dropped_;
    const double t = frame * samplePeriod_ * 0.001;
    return NumberText::FloatToStr(t) + Text(QStringLiteral(" [s]")) + QStringLiteral("        ");
}

QString ScopeModel::MeasurementText(int dx) const
{
    return NumberText::FloatToStr(static_cast<double>(dx) * zoom_ * samplePeriod_ * 0.001)
        + Text(QStringLiteral("[s]"));
}

double ScopeModel::CursorValue(int i, int framePos)
{
    if (framePos <= 0 || i < 0 || i >= static_cast<int>(channels_.size()))
        return 0.0;
    const wykres& ch = channels_[static_cast<std::size_t>(i)];
    const int frame = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(framePos) * zoom_, INT_MAX));
    const int raw = DecodeValue(i, frame, 0);
    return (raw + ch.addend) * ch.factor;
}

void ScopeModel::DecodeErrorFlagAt(int framePos)
{
    if (framePos <= 0)
        return;
    const int frame = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(framePos) * zoom_, INT_MAX));
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].kind == KindErrorBar)
            DecodeValue(i, frame, 0);
}

QString ScopeModel::LabelText(int i)
{
    const wykres ch = channels_[static_cast<std::size_t>(i)];
    const double v = (DecodeValue(i, count_ - 1, 0) + ch.addend) * ch.factor;
    return ch.name + QStringLiteral("= ") + NumberText::FormatFloat(ch.format, v) + ch.unit;
}

QString ScopeModel::ReadOutText(int i, double value) const
{
    const wykres& ch = channels_[static_cast<std::size_t>(i)];
    return ch.name + QStringLiteral("=") + NumberText::FormatFloat(ch.format, value) + ch.unit
        + QStringLiteral("         ");
}
