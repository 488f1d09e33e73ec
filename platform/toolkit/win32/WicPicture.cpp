/*
 * Decodes an image with the Windows Imaging Component into one or more composed frames, keeps the
 * frame on show in a DIB section that GDI draws from, and steps through an animation on the
 * backend's clock. Both constructors give load a callback that opens a decoder. read fills
 * frames_, width_ and height_, and load then makes the bitmap and shows frame 0. scheduleNext and
 * advance form a chain of timer callbacks whose id is kept in timer_, which the destructor and
 * setPaused cancel; loopsLeft_ counts the plays still to come.
 */
#include "WicPicture.h"

#include "Win32Clock.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Releases a COM interface when it goes out of scope.
template <class T> class ComRef final {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    // Releases once at the end of scope; copying is deleted, so no second holder can release the
    // same interface again.
    ~ComRef() {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    // For a creating call to fill in; it is used only on an empty ComRef, because an interface
    // already held would be overwritten without being released.
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A number from a metadata query ("/imgdesc/Left"), or `fallback`.
int queryNumber(IWICMetadataQueryReader* reader, const wchar_t* name, int fallback) {
    // A null reader, from a decoder or frame that gave no metadata, yields the fallback.
    if (reader == nullptr) {
        return fallback;
    }
    // PropVariantClear below frees whatever the query put into the value, on success or not, so
    // the value starts out initialised.
    PROPVARIANT value;
    PropVariantInit(&value);
    int result = fallback;
    if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
        // Only unsigned integers and booleans are read; any other variant type keeps the fallback.
        switch (value.vt) {
        case VT_UI1:
            result = value.bVal;
            break;
        case VT_UI2:
            result = value.uiVal;
            break;
        case VT_UI4:
            result = static_cast<int>(value.ulVal);
            break;
        case VT_BOOL:
            result = value.boolVal != 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    PropVariantClear(&value);
    return result;
}

// The bytes of a metadata query that holds a byte vector.
std::vector<std::uint8_t> queryBytes(IWICMetadataQueryReader* reader, const wchar_t* name) {
    std::vector<std::uint8_t> bytes;
    if (reader == nullptr) {
        return bytes;
    }
    PROPVARIANT value;
    PropVariantInit(&value);
    // The elements belong to the variant and are freed by PropVariantClear, so they are copied out
    // first.
    if (SUCCEEDED(reader->GetMetadataByName(name, &value)) && value.vt == (VT_VECTOR | VT_UI1)) {
        bytes.assign(value.caub.pElems, value.caub.pElems + value.caub.cElems);
    }
    PropVariantClear(&value);
    return bytes;
}

// A frame's pixels as premultiplied BGRA.
bool framePixels(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT& width,
                 UINT& height, std::vector<std::uint32_t>& pixels) {
    ComRef<IWICFormatConverter> converter;
    // The converter turns any source format into premultiplied BGRA. The 16384 limit keeps the
    // byte count within UINT: 16384 × 16384 × 4 is 1,073,741,824.
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Rows are width × 4 bytes with no padding, so the frame fills the vector exactly.
    return SUCCEEDED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size() * 4),
                                           reinterpret_cast<BYTE*>(pixels.data())));
}

// How long a GIF frame shows: its delay in hundredths of a second; the very
// short ones (0 and 1, which many files carry meaning "as fast as you like")
// show for a tenth, as common viewers do.
int frameDelay(int hundredths) {
    // A delay of 5 shows for 50 ms; 0 or 1 shows for 100 ms.
    return hundredths <= 1 ? 100 : hundredths * 10;
}

} // namespace

WicPicture::WicPicture(const std::filesystem::path& file, Win32Clock& clock) : clock_(clock) {
    load([&](IWICImagingFactory* factory, IWICBitmapDecoder** decoder) {
        // On-demand metadata reads from the file while the decoder lives, and the decoder is
        // released when read returns.
        return factory->CreateDecoderFromFilename(file.wstring().c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder);
    });
}

WicPicture::WicPicture(std::span<const unsigned char> bytes, Win32Clock& clock) : clock_(clock) {
    load([&](IWICImagingFactory* factory, IWICBitmapDecoder** decoder) {
        // The stream reads the caller's bytes in place; they outlast the
        // decoder, which is done with before the constructor returns.
        ComRef<IWICStream> stream;
        // The whole chain of steps stops at the first failing HRESULT, which is handed back to
        // read.
        HRESULT result = factory->CreateStream(stream.out());
        if (SUCCEEDED(result)) {
            result = stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                                  static_cast<DWORD>(bytes.size()));
        }
        if (SUCCEEDED(result)) {
            result = factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                      WICDecodeMetadataCacheOnLoad, decoder);
        }
        return result;
    });
}

// When read leaves no frames, no bitmap is made and hasPixels stays false.
void WicPicture::load(const DecoderSource& source) {
    read(source);
    if (!frames_.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        // A negative height makes the DIB top-down, so its rows are in the same order as a frame's
        // pixels.
        info.bmiHeader.biHeight = -height_; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // bits_ receives the DIB's memory, which show copies frames into.
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_ == nullptr) {
            // Emptying frames_ also makes isAnimated false, so no timer is ever started for a
            // picture that has no bitmap.
            frames_.clear();
            return;
        }
        show(0);
        if (isAnimated()) {
            scheduleNext();
        }
    }
}

// The pending timer is cancelled first, so its callback cannot run on a destroyed picture.
WicPicture::~WicPicture() {
    if (timer_ != 0) {
        clock_.cancel(timer_);
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
}

void WicPicture::read(const DecoderSource& source) {
    ComRef<IWICImagingFactory> factory;
    // A factory is made for each read; CoCreateInstance fails on a thread that has not initialised
    // COM, and the picture then has no frames.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())))) {
        return;
    }
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(source(factory.get(), decoder.out()))) {
        return;
    }
    UINT count = 0;
    GUID container{};
    if (FAILED(decoder->GetFrameCount(&count)) || count == 0 ||
        FAILED(decoder->GetContainerFormat(&container))) {
        return;
    }
    // For any format other than GIF, only the first frame is read, as a still.
    if (container != GUID_ContainerFormatGif) {
        ComRef<IWICBitmapFrameDecode> frame;
        UINT w = 0;
        UINT h = 0;
        Frame still;
        if (SUCCEEDED(decoder->GetFrame(0, frame.out())) &&
            framePixels(factory.get(), frame.get(), w, h, still.pixels)) {
            width_ = static_cast<int>(w);
            height_ = static_cast<int>(h);
            frames_.push_back(std::move(still));
        }
        return;
    }

    // A GIF: each frame is a patch at its offset on the logical screen, over
    // what the frame before left (its disposal: 2 clears its patch, 3 puts
    // back what was there before it).
    ComRef<IWICMetadataQueryReader> global;
    // If this fails, global stays null and each query below returns its fallback.
    decoder->GetMetadataQueryReader(global.out());
    // Kept across the whole read, so frame 0, when it is fetched here for its size, is not fetched
    // again in the loop.
    std::vector<ComRef<IWICBitmapFrameDecode>> decoded(count);
    int screenWidth = queryNumber(global.get(), L"/logscrdesc/Width", 0);
    int screenHeight = queryNumber(global.get(), L"/logscrdesc/Height", 0);
    if (screenWidth <= 0 || screenHeight <= 0) {
        UINT w = 0;
        UINT h = 0;
        if (FAILED(decoder->GetFrame(0, decoded[0].out())) || FAILED(decoded[0]->GetSize(&w, &h))) {
            return;
        }
        screenWidth = static_cast<int>(w);
        screenHeight = static_cast<int>(h);
    }
    // The same limit as framePixels, for the canvas that each frame is composed on.
    if (screenWidth > 16384 || screenHeight > 16384) {
        return;
    }
    // The application extension "NETSCAPE2.0" repeats the animation: a
    // count of 0 for ever; without it the animation plays once.
    loopsLeft_ = 0;
    const std::vector<std::uint8_t> application = queryBytes(global.get(), L"/appext/application");
    const std::vector<std::uint8_t> data = queryBytes(global.get(), L"/appext/data");
    // data[1] must be 1, and data[2] and data[3] hold the count, low byte first: 5 and 0 give 5,
    // so the animation plays five more times after the first.
    if (std::string(application.begin(), application.end()) == "NETSCAPE2.0" && data.size() >= 4 &&
        data[1] == 1) {
        const int repeats = data[2] | (data[3] << 8);
        loopsLeft_ = repeats == 0 ? -1 : repeats;
    }

    // The canvas carries the composition from frame to frame, and each frame stores a copy of it.
    const std::size_t area = static_cast<std::size_t>(screenWidth) * screenHeight;
    std::vector<std::uint32_t> canvas(area, 0);
    std::vector<std::uint32_t> saved;
    int lastDisposal = 0;
    RECT lastPatch{};
    for (UINT i = 0; i < count; ++i) {
        // A frame that fails to decode ends the read, and the frames before it are still played.
        if (!decoded[i] && FAILED(decoder->GetFrame(i, decoded[i].out()))) {
            break;
        }
        ComRef<IWICMetadataQueryReader> local;
        decoded[i]->GetMetadataQueryReader(local.out());
        const int left = queryNumber(local.get(), L"/imgdesc/Left", 0);
        const int top = queryNumber(local.get(), L"/imgdesc/Top", 0);
        const int disposal = queryNumber(local.get(), L"/grctlext/Disposal", 0);
        // The fallback of 10 hundredths gives 100 ms when a frame has no control extension.
        const int delay = queryNumber(local.get(), L"/grctlext/Delay", 10);
        UINT w = 0;
        UINT h = 0;
        std::vector<std::uint32_t> patch;
        if (!framePixels(factory.get(), decoded[i].get(), w, h, patch)) {
            break;
        }
        // The previous frame's disposal is applied before this frame is drawn, clipped to the
        // canvas, since its patch may lie partly outside.
        if (lastDisposal == 2) {
            for (LONG y = std::max(0L, lastPatch.top);
                 y < std::min<LONG>(screenHeight, lastPatch.bottom); ++y) {
                for (LONG x = std::max(0L, lastPatch.left);
                     x < std::min<LONG>(screenWidth, lastPatch.right); ++x) {
                    canvas[static_cast<std::size_t>(y) * screenWidth + x] = 0;
                }
            }
        } else if (lastDisposal == 3 && saved.size() == area) {
            canvas = saved;
        }
        // The snapshot is taken before this frame is drawn, so restoring it later takes this
        // frame's patch away again.
        if (disposal == 3) {
            saved = canvas;
        }
        for (UINT y = 0; y < h; ++y) {
            const int cy = top + static_cast<int>(y);
            if (cy < 0 || cy >= screenHeight) {
                continue;
            }
            for (UINT x = 0; x < w; ++x) {
                const int cx = left + static_cast<int>(x);
                const std::uint32_t pixel = patch[static_cast<std::size_t>(y) * w + x];
                // A GIF pixel is either transparent or opaque.
                if (cx >= 0 && cx < screenWidth && (pixel >> 24) != 0) {
                    canvas[static_cast<std::size_t>(cy) * screenWidth + cx] = pixel;
                }
            }
        }
        frames_.push_back({canvas, frameDelay(delay)});
        lastDisposal = disposal;
        // Kept in canvas coordinates, even when it reaches past the edges.
        lastPatch = {left, top, left + static_cast<LONG>(w), top + static_cast<LONG>(h)};
    }
    // Set even when the loop stopped early; if no frame was read, load makes no bitmap.
    width_ = screenWidth;
    height_ = screenHeight;
}

void WicPicture::show(std::size_t frame) {
    current_ = frame;
    const std::vector<std::uint32_t>& pixels = frames_[frame].pixels;
    // Every frame is width_ × height_ pixels, the same size as the DIB, so the whole buffer is
    // copied.
    std::memcpy(bits_, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
}

void WicPicture::scheduleNext() {
    timer_ = clock_.schedule(frames_[current_].delayMillis, [this] {
        // Cleared before advance runs, so isPlaying is false while the next step is decided and
        // stays false once the animation has played out.
        timer_ = 0;
        advance();
    });
}

// With 3 frames and loopsLeft_ 1, the end of frame 2 lowers it to 0 and goes back to frame 0; at
// the next end it returns and no timer is set.
void WicPicture::advance() {
    std::size_t next = current_ + 1;
    if (next == frames_.size()) {
        if (loopsLeft_ == 0) {
            return; // played out: the last frame stays
        }
        if (loopsLeft_ > 0) {
            --loopsLeft_;
        }
        next = 0;
    }
    show(next);
    // The next frame is timed before the handler runs: it may pause.
    scheduleNext();
    if (handler_) {
        handler_();
    }
}

void WicPicture::setPaused(bool paused) {
    if (!isAnimated() || paused == paused_) {
        return;
    }
    paused_ = paused;
    if (paused && timer_ != 0) {
        clock_.cancel(timer_);
        timer_ = 0;
    } else if (!paused && timer_ == 0 && (current_ + 1 < frames_.size() || loopsLeft_ != 0)) {
        scheduleNext();
    }
}

void WicPicture::drawAt(HDC dc, int x, int y) const {
    if (bitmap_ == nullptr) {
        return;
    }
    // A memory context is made for each draw, because the bitmap must be selected into a context
    // to serve as the blend's source.
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(source, bitmap_);
    // AC_SRC_ALPHA blends with each pixel's own alpha, which must be premultiplied; this is why
    // frames are converted to PBGRA.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
    // The bitmap is swapped back out before the context is deleted, so it is not left selected
    // into a deleted context.
    SelectObject(source, before);
    DeleteDC(source);
}

HICON WicPicture::makeIcon() const {
    if (bitmap_ == nullptr) {
        return nullptr;
    }
    // The colours with their alpha, and a mask that the alpha makes moot.
    HBITMAP mask = CreateBitmap(width_, height_, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = bitmap_;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies the bitmaps it is given, so the mask can go, and bitmap_ stays
    // with the picture.
    DeleteObject(mask);
    return icon;
}
