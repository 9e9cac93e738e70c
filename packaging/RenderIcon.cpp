// Build tool: renders an SVG picture to PNG files, each drawn from the vector source, and to a
// Windows icon file holding several sizes.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Usage: render_icon PICTURE.svg SIZE OUTPUT [SIZE OUTPUT ...]
//   SIZE is N (a square of N pixels) or N% (the picture's own size at N percent, rounded);
//   an OUTPUT ending in .ico takes a comma-separated list of square sizes instead ("16,32,48").
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtEndian>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

QImage render(QSvgRenderer& picture, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Writes rows of R, G, B, A bytes as a PNG file, each row stored as it is, with no filter, and
// the whole deflated as far as zlib goes: the pictures are mostly flat colour, which compresses
// smaller so than with the filters libpng would choose, and reads several times as fast, with no
// filter to undo in any row. Only plain values here, as libpng leaves by a long jump on an error.
bool writeRows(std::FILE* file, const unsigned char* pixels, int width, int height, qsizetype stride) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const QImage& rendered, const QString& path) {
    const QImage image = rendered.convertToFormat(QImage::Format_RGBA8888);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    const bool written = writeRows(file, image.constBits(), image.width(), image.height(), image.bytesPerLine());
    return std::fclose(file) == 0 && written;
}

// The first face the picture's text names that this machine does not have, or nothing.
QString missingFace(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression named(QStringLiteral("font-family=\"([^\"]+)\""));
    const QStringList installed = QFontDatabase::families();
    for (const auto& match : named.globalMatch(QString::fromUtf8(file.readAll()))) {
        if (!installed.contains(match.captured(1), Qt::CaseInsensitive)) return match.captured(1);
    }
    return {};
}

// A size argument, or an empty size when it is malformed.
QSize sizeOf(const QByteArray& argument, QSizeF own) {
    bool ok = false;
    if (argument.endsWith('%')) {
        const double percent = argument.chopped(1).toDouble(&ok);
        if (!ok || percent <= 0) return {};
        return QSize(int(std::lround(own.width() * percent / 100)),
                     int(std::lround(own.height() * percent / 100)));
    }
    const int pixels = argument.toInt(&ok);
    return ok && pixels > 0 && pixels <= 256 * 16 ? QSize(pixels, pixels) : QSize();
}

void append16(QByteArray& out, quint16 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}
void append32(QByteArray& out, quint32 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// One image of an icon file: PNG at 256 pixels, as Windows expects there, and below that the
// classic bitmap with alpha (bottom-up rows of BGRA, then the 1-bit mask of clear pixels),
// which every reader of icons understands.
QByteArray iconImage(const QImage& rendered) {
    QByteArray out;
    if (rendered.width() >= 256) {
        QBuffer buffer(&out);
        rendered.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        return out;
    }
    const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    append32(out, 40);
    append32(out, quint32(w));
    append32(out, quint32(h * 2));   // the colour rows and the mask rows
    append16(out, 1);
    append16(out, 32);
    append32(out, 0);
    append32(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i) append32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) append32(out, row[x]);   // 0xAARRGGBB is B, G, R, A in order
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

bool writeIcon(QSvgRenderer& picture, const QByteArray& sizes, const QString& path) {
    std::vector<QByteArray> images;
    std::vector<int> pixels;
    for (const QByteArray& size : sizes.split(',')) {
        const QSize square = sizeOf(size, picture.defaultSize());
        if (square.isEmpty() || square.width() > 256) return false;
        pixels.push_back(square.width());
        images.push_back(iconImage(render(picture, square)));
    }
    QByteArray out;
    append16(out, 0);
    append16(out, 1);   // an icon, not a cursor
    append16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.append(char(pixels[i] >= 256 ? 0 : pixels[i]));   // 0 means 256
        out.append(char(pixels[i] >= 256 ? 0 : pixels[i]));
        out.append('\0');   // no palette
        out.append('\0');
        append16(out, 1);
        append16(out, 32);
        append32(out, quint32(images[i].size()));
        append32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images) out.append(image);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s PICTURE.svg SIZE OUTPUT [SIZE OUTPUT ...]\n", argv[0]);
        return 2;
    }
    // The build may run where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // A face missing here would be replaced by another without a word, and the bitmaps would
    // differ from the picture the program draws itself.
    if (const QString face = missingFace(QString::fromLocal8Bit(argv[1])); !face.isEmpty()) {
        std::fprintf(stderr, "%s: %s is set in \"%s\", which is not installed here\n", argv[0],
                     argv[1], qPrintable(face));
        return 1;
    }
    for (int i = 2; i < argc; i += 2) {
        const QString output = QString::fromLocal8Bit(argv[i + 1]);
        if (output.endsWith(QStringLiteral(".ico"))) {
            if (!writeIcon(picture, argv[i], output)) {
                std::fprintf(stderr, "%s: cannot write %s at sizes %s\n", argv[0], argv[i + 1], argv[i]);
                return 1;
            }
            continue;
        }
        const QSize size = sizeOf(argv[i], picture.defaultSize());
        if (size.isEmpty()) {
            std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[i]);
            return 2;
        }
        if (!writePng(render(picture, size), output)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
