#include "GifWriter.h"
#include "Image.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

std::vector<DrawnImage>& drawnImages()
{
    static std::vector<DrawnImage> all;
    return all;
}

bool registerImage(DrawnImage image)
{
    drawnImages().push_back(std::move(image));
    return true;
}

namespace {
// `scale` device pixels to the image's pixel: the drawing is the same, only finer.
QImage drawFrame(const DrawnImage& image, int frame, int scale = 1)
{
    QImage canvas(image.width * scale, image.height * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    image.draw(painter, frame);
    painter.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

bool save(const QImage& picture, const QString& path, const char* format)
{
    if (!picture.save(path, format)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// "name@2x.png" beside "name.png": Qt takes it in the plain one's place on screens with two device pixels to a
// logical one.
QString doubleSizeName(const QString& name)
{
    const int dot = name.lastIndexOf('.');
    return name.left(dot) + "@2x" + name.mid(dot);
}

bool write(const DrawnImage& image, const QDir& folder)
{
    const QString path = folder.filePath(image.name);
    if (image.frames == 1) {
        // The file's suffix picks the format (".ico" an icon, which carries its own sizes, else PNG).
        if (path.endsWith(".ico"))
            return save(drawFrame(image, 0), path, "ICO");
        return save(drawFrame(image, 0), path, "PNG") &&
               save(drawFrame(image, 0, 2), folder.filePath(doubleSizeName(image.name)), "PNG");
    } else {
        std::vector<QImage> frames;
        for (int frame = 0; frame < image.frames; ++frame)
            frames.push_back(drawFrame(image, frame));
        const QString error = writeGifAnimation(path, frames, image.frameDelay);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "could not write %s: %s\n", qPrintable(path), qPrintable(error));
            return false;
        }
        // giflib creates its files for the owner only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        std::printf("%s\n", qPrintable(path));
    }
    return true;
}
} // namespace

// vq_draw_resources FOLDER [NAME...]: draws all images (or the named ones) into FOLDER.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vq_draw_resources FOLDER [NAME...]\n");
        return 2;
    }
    QDir folder(arguments[0]);
    folder.mkpath(".");
    const QStringList names = arguments.mid(1);
    bool ok = true;
    for (const DrawnImage& image : drawnImages())
        if (names.isEmpty() || names.contains(image.name))
            ok = write(image, folder) && ok;
    return ok ? 0 : 1;
}
