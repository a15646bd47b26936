/*
 * Decodes one frame of PNG, JPEG or ICO bytes into straight RGBA through WIC. wic_decode opens a
 * COM apartment and an imaging factory, creates the named format's decoder, hands it the bytes
 * through a memory stream and takes the requested frame. pixels_of checks the frame's size,
 * converts it to 32-bit BGRA and swaps blue and red. Failures map to WicFailure: no_decoder when
 * COM, the factory or the decoder is missing, too_large with the frame's size, and undecodable
 * otherwise.
 */
#include "shell/backends/win32/host/wic_decoder.hpp"

// windows.h comes first: the others need its types.
#include <windows.h>

#include <wincodec.h>

#include <limits>
#include <utility>

#include "shell/backends/win32/com_apartment.hpp"
#include "shell/backends/win32/com_ref.hpp"

namespace vitrail::win32 {
namespace {

using modules::ImageFormat;

const GUID& container_of(ImageFormat format) {
    switch (format) {
        case ImageFormat::png:
            return GUID_ContainerFormatPng;
        case ImageFormat::jpeg:
            return GUID_ContainerFormatJpeg;
        case ImageFormat::ico:
            return GUID_ContainerFormatIco;
    }
    // A value outside the three cases falls back to the PNG container.
    return GUID_ContainerFormatPng;
}

std::unexpected<WicFailed> failed(WicFailure failure) {
    return std::unexpected(WicFailed{failure});
}

// The frame's pixels as straight BGRA, four bytes a pixel, turned into RGBA.
std::expected<host::Image, WicFailed> pixels_of(IWICImagingFactory* factory,
                                                IWICBitmapFrameDecode* frame) {
    UINT width = 0;
    UINT height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0)
        return failed(WicFailure::undecodable);
    // The size is checked before the converter and the buffer are made, so an oversized frame
    // allocates nothing and reports its width and height.
    if (modules::exceeds_pixel_limit(width, height))
        return std::unexpected(WicFailed{WicFailure::too_large, width, height});
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return failed(WicFailure::undecodable);
    // Four bytes a pixel, counted in size_t: a frame of 100 by 50 takes 20000 bytes.
    host::Image image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    // At most 64 Mi pixels: the stride and the size fit the call's 32-bit counts.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.rgba.size()),
                                     image.rgba.data())))
        return failed(WicFailure::undecodable);
    // Bytes 0 and 2 of each pixel trade places, turning BGRA into RGBA.
    for (std::size_t at = 0; at < image.rgba.size(); at += 4)
        std::swap(image.rgba[at], image.rgba[at + 2]);
    return image;
}

}  // namespace

std::expected<host::Image, WicFailed> wic_decode(ImageFormat format,
                                                 std::span<const std::uint8_t> bytes,
                                                 std::uint32_t frame_index) {
    // InitializeFromMemory takes a DWORD length, so bytes longer than that cannot be passed whole.
    if (bytes.size() > std::numeric_limits<DWORD>::max()) return failed(WicFailure::undecodable);
    // Declared before the COM references, the apartment is destroyed after them and outlives every
    // object made here.
    const ComApartment apartment;
    if (!apartment.usable()) return failed(WicFailure::no_decoder);
    ComRef<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())))
        return failed(WicFailure::no_decoder);
    // The format's own decoder, never one that the system would pick from the bytes.
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(container_of(format), nullptr, decoder.put())))
        return failed(WicFailure::no_decoder);
    ComRef<IWICStream> stream;
    // The stream only reads the bytes, which outlive it.
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size()))) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
        return failed(WicFailure::undecodable);
    ComRef<IWICBitmapFrameDecode> frame;
    // A frame index past the decoder's frame count fails here, as undecodable.
    if (FAILED(decoder->GetFrame(frame_index, frame.put()))) return failed(WicFailure::undecodable);
    return pixels_of(factory.get(), frame.get());
}

}  // namespace vitrail::win32
