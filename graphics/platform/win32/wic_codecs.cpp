// PNG, JPEG and GIF on Windows builds without libpng, libjpeg or giflib (each
// GRAVO_SYSTEM_CODEC_<kind> names one that is missing): the system's own codecs (Windows Imaging Component),
// from memory. Each reader accepts only the container it is named for, converts the first frame to
// BGRA (straight alpha, our pixel layout with alpha in the unused byte) and checks the size before
// any pixel is allocated. A GIF frame is placed on its logical screen, the rest of
// the screen transparent, as the giflib reader does.
#include <windows.h>
// The codec GUIDs are defined in this file, the only one that uses them.
#include <initguid.h>
#include <wincodec.h>

#include <string>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

namespace gravo::platform {

namespace {

// COM on the calling thread for the length of one call. A thread that already
// runs COM in the other model keeps it (and is not uninitialised here).
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// An owned COM interface pointer.
template <class Interface>
class Com {
public:
    Com() = default;
    ~Com() { reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Interface* operator->() const { return p_; }
    Interface* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Where a creating call stores the new pointer.
    Interface** out() {
        reset();
        return &p_;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }

private:
    void reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    Interface* p_ = nullptr;
};

bool makeFactory(Com<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, factory.outVoid()));
}

// An unsigned number from a metadata reader, or fallback.
unsigned metadataNumber(IWICMetadataQueryReader* reader, const wchar_t* name, unsigned fallback) {
    if (!reader) return fallback;
    PROPVARIANT value;
    PropVariantInit(&value);
    unsigned out = fallback;
    if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
        if (value.vt == VT_UI2)
            out = value.uiVal;
        else if (value.vt == VT_UI1)
            out = value.bVal;
        else if (value.vt == VT_UI4)
            out = value.ulVal;
    }
    PropVariantClear(&value);
    return out;
}

struct Placement {
    unsigned left = 0, top = 0;      // the frame on its screen
    unsigned width = 0, height = 0;  // the screen; 0 when it is the frame's
};

// A GIF frame's place on its logical screen.
Placement gifPlacement(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame) {
    Placement at;
    Com<IWICMetadataQueryReader> screen, image;
    if (SUCCEEDED(decoder->GetMetadataQueryReader(screen.out()))) {
        at.width = metadataNumber(screen.get(), L"/logscrdesc/Width", 0);
        at.height = metadataNumber(screen.get(), L"/logscrdesc/Height", 0);
    }
    if (SUCCEEDED(frame->GetMetadataQueryReader(image.out()))) {
        at.left = metadataNumber(image.get(), L"/imgdesc/Left", 0);
        at.top = metadataNumber(image.get(), L"/imgdesc/Top", 0);
    }
    return at;
}

std::optional<RasterPicture> decode(std::span<const std::uint8_t> bytes, const GUID& container) {
    if (bytes.empty() || bytes.size() > MAXDWORD) return std::nullopt;
    const ComScope com;
    Com<IWICImagingFactory> factory;
    if (!com.usable() || !makeFactory(factory)) return std::nullopt;
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size()))))
        return std::nullopt;
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())))
        return std::nullopt;
    GUID kind{};
    if (FAILED(decoder->GetContainerFormat(&kind)) || !IsEqualGUID(kind, container))
        return std::nullopt;
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out()))) return std::nullopt;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || !acceptablePictureSize(width, height))
        return std::nullopt;
    Com<IWICBitmapSource> bgra;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), bgra.out())))
        return std::nullopt;

    Placement at;
    if (IsEqualGUID(container, GUID_ContainerFormatGif))
        at = gifPlacement(decoder.get(), frame.get());
    const std::int64_t screenWidth = at.width ? at.width : std::int64_t{at.left} + width;
    const std::int64_t screenHeight = at.height ? at.height : std::int64_t{at.top} + height;
    if (!acceptablePictureSize(screenWidth, screenHeight)) return std::nullopt;

    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * height);
    if (FAILED(bgra->CopyPixels(nullptr, width * 4, static_cast<UINT>(rows.size() * 4),
                                reinterpret_cast<BYTE*>(rows.data()))))
        return std::nullopt;

    auto bitmap =
        gdi::Bitmap::create(static_cast<int>(screenWidth), static_cast<int>(screenHeight));
    if (!bitmap) return std::nullopt;
    const gdi::PixelView view = bitmap->pixels();
    RasterPicture out{
        *bitmap, std::vector<std::uint8_t>(static_cast<std::size_t>(view.width) * view.height, 0)};
    const gdi::PixelView outView = out.pixels.pixels();
    bool opaque = screenWidth == width && screenHeight == height;
    for (UINT row = 0; row < height; ++row) {
        const std::int64_t y = std::int64_t{at.top} + row;
        if (y >= screenHeight) break;
        for (UINT col = 0; col < width; ++col) {
            const std::int64_t x = std::int64_t{at.left} + col;
            if (x >= screenWidth) break;
            const std::uint32_t p = rows[static_cast<std::size_t>(row) * width + col];
            const auto a = static_cast<std::uint8_t>(p >> 24);
            outView.row(static_cast<int>(y))[x] = p & 0x00FFFFFFu;
            out.alpha[static_cast<std::size_t>(y) * view.width + static_cast<std::size_t>(x)] = a;
            opaque = opaque && a == 255;
        }
    }
    if (opaque) out.alpha.clear();
    return out;
}

}  // namespace

#if defined(GRAVO_SYSTEM_CODEC_JPEG)
std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes) {
    return decode(bytes, GUID_ContainerFormatJpeg);
}
#endif

#if defined(GRAVO_SYSTEM_CODEC_GIF)
std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes) {
    return decode(bytes, GUID_ContainerFormatGif);
}
#endif

#if defined(GRAVO_SYSTEM_CODEC_PNG)
std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes) {
    return decode(bytes, GUID_ContainerFormatPng);
}

// 8-bit RGB, no alpha, as the libpng encoder gives; encoded into a stream in memory.
EncodedPng encodePng(std::span<const std::uint8_t> bgrRows, int width, int height) {
    const UINT stride = static_cast<UINT>(width) * 3;
    EncodedPng out;
    const ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IStream> memory;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    STATSTG about{};
    const bool encoded =
        com.usable() && makeFactory(factory) &&
        SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, memory.out())) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) &&
        SUCCEEDED(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(frame.out(), options.out())) &&
        SUCCEEDED(frame->Initialize(options.get())) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) &&
        IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
        SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride,
                                     static_cast<UINT>(bgrRows.size()),
                                     const_cast<BYTE*>(bgrRows.data()))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()) &&
        SUCCEEDED(memory->Stat(&about, STATFLAG_NONAME));
    HGLOBAL block = nullptr;
    if (encoded && SUCCEEDED(GetHGlobalFromStream(memory.get(), &block))) {
        if (const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block))) {
            out.bytes.assign(bytes, bytes + about.cbSize.QuadPart);
            GlobalUnlock(block);
        }
    }
    if (out.bytes.empty()) out.failure = "the system's PNG encoder failed";
    return out;
}
#endif

}  // namespace gravo::platform
