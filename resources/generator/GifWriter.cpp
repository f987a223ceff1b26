/*
 * Writes frames as one looping GIF with a single palette shared by all of them. A first pass over
 * the pixels collects the colours and coarsens them until they fit; a second turns each pixel into
 * its palette index, line by line. Both passes must apply the same opacity limit and the same
 * colour reduction, or a lookup fails.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <map>
#include <memory>

namespace {
constexpr int transparentIndex = 0;

// Blends with white and gives an opaque colour: black at alpha 128 becomes (0 + 255 * 127) / 255 =
// 127 in each channel.
QRgb flattened(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    auto over = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
    return qRgb(over(qRed(pixel)), over(qGreen(pixel)), over(qBlue(pixel)));
}

// Colours of all frames, with fewer bits per channel until they fit a 255-entry palette beside the transparent one.
struct Palette
{
    // The number of low bits dropped from each channel.
    int shift = 0;
    // From reduced colour to palette index, 1 to 255 once buildPalette is done.
    std::map<QRgb, int> index;

    QRgb key(QRgb colour) const
    {
        // With shift 3 the mask is 0xf8, so 0xd4 becomes 0xd0 and near shades fall together.
        const int mask = 0xff & ~((1 << shift) - 1);
        return qRgb(qRed(colour) & mask, qGreen(colour) & mask, qBlue(colour) & mask);
    }
};

Palette buildPalette(const std::vector<QImage>& frames)
{
    Palette palette;
    // Ends at shift 6 at the latest, where four values per channel leave at most 64 colours. Each
    // round starts again from the full pixels.
    for (;; ++palette.shift) {
        palette.index.clear();
        for (const QImage& frame : frames)
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    if (qAlpha(pixel) >= 128)
                        palette.index.emplace(palette.key(flattened(pixel)), 0);
                }
        if (palette.index.size() <= 255)
            break;
    }
    // Indices can be given only now that the set of colours is final; they start at 1 because 0 is
    // the transparent entry.
    int next = 1;
    for (auto& entry : palette.index)
        entry.second = next++;
    return palette;
}

// Closes the file on the early returns, where an error is already being reported and that of
// closing is dropped.
struct GifCloser
{
    void operator()(GifFileType* file) const { EGifCloseFile(file, nullptr); }
};
} // namespace

QString writeGifAnimation(const QString& path, const std::vector<QImage>& frames, int frameDelay)
{
    if (frames.empty())
        return "no frames";
    // The first frame sets the size for all; pixels of the others are read by these bounds.
    const int width = frames.front().width();
    const int height = frames.front().height();
    const Palette palette = buildPalette(frames);

    ColorMapObject* colourMap = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i)
        colourMap->Colors[i] = GifColorType{255, 255, 255};
    for (const auto& entry : palette.index)
        colourMap->Colors[entry.second] = GifColorType{GifByteType(qRed(entry.first)), GifByteType(qGreen(entry.first)),
                                                       GifByteType(qBlue(entry.first))};

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> file(EGifOpenFileName(path.toLocal8Bit().constData(), false, &error));
    if (!file) {
        GifFreeMapObject(colourMap);
        return GifErrorString(error);
    }
    // Chooses GIF89a, which the extensions below need. It must come before the screen description,
    // which writes the version into the header.
    EGifSetGifVersion(file.get(), true);
    const int screenWritten = EGifPutScreenDesc(file.get(), width, height, 8, 0, colourMap);
    // The library keeps its own copy of the map, so ours is freed whether or not the write
    // succeeded.
    GifFreeMapObject(colourMap);
    if (screenWritten == GIF_ERROR)
        return GifErrorString(file->Error);

    // Loop for ever.
    unsigned char loopName[] = "NETSCAPE2.0";
    // The sub-block number 1, then the loop count in two bytes, low one first; a count of 0 means
    // without end.
    unsigned char loopCount[] = {1, 0, 0};
    if (EGifPutExtensionLeader(file.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(file.get(), 11, loopName) == GIF_ERROR ||
        EGifPutExtensionBlock(file.get(), 3, loopCount) == GIF_ERROR ||
        EGifPutExtensionTrailer(file.get()) == GIF_ERROR)
        return GifErrorString(file->Error);

    std::vector<GifPixelType> line(width);
    for (const QImage& frame : frames) {
        GraphicsControlBlock control{};
        // Clears each frame before the next is drawn; otherwise the old picture would show through
        // transparent pixels.
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = frameDelay;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(file.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR ||
            EGifPutImageDesc(file.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return GifErrorString(file->Error);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = frame.pixel(x, y);
                // at() throws for a colour buildPalette did not collect, so this limit and key
                // must change together with those there.
                line[x] = qAlpha(pixel) < 128 ? transparentIndex
                                              : GifPixelType(palette.index.at(palette.key(flattened(pixel))));
            }
            if (EGifPutLine(file.get(), line.data(), width) == GIF_ERROR)
                return GifErrorString(file->Error);
        }
    }
    // Released first so that GifCloser does not close the file a second time. This close is
    // checked because the end of the file is written here.
    GifFileType* raw = file.release();
    if (EGifCloseFile(raw, &error) == GIF_ERROR)
        return GifErrorString(error);
    return {};
}
