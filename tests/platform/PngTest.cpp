// Reading a PNG: a file that is not there gives a null image quietly, one that cannot be read
// a null image and a warning, whichever body reads it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Png.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The warnings written while one is alive, Qt's own among them.
class Warnings {
public:
    // The handler is a plain function pointer with no object to write to, so the messages sit in a
    // static list that outlives each instance; clearing it here keeps one case's warnings out of
    // the next.
    Warnings() : previous_(qInstallMessageHandler(&Warnings::keep)) { kept().clear(); }
    ~Warnings() { qInstallMessageHandler(previous_); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    static std::vector<std::string>& kept() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Messages of other types are dropped, not passed on to the previous handler.
        if (type == QtWarningMsg) kept().push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

QByteArray aPng() {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PngTest, AFileThatCannotBeReadGivesANullImageAndAWarning) {
    const QByteArray png = aPng();
    ASSERT_FALSE(png.isEmpty());
    // The damaged header overwrites bytes 12 to 15, the type of the first chunk, which follows the
    // 8-byte signature and the chunk's 4-byte length.
    const struct {
        const char* what;
        std::optional<QByteArray> bytes;   // none: no such file
        QSize size;                        // invalid: a null image
        bool warned;
    } cases[] = {
        {"a PNG", png, {3, 2}, false},
        {"no such file", std::nullopt, {}, false},
        {"an empty file", QByteArray(), {}, true},
        {"not a PNG", QByteArray("GIF89a, or anything else but a PNG"), {}, true},
        {"a damaged header", QByteArray(png).replace(12, 4, "XXXX"), {}, true},
        {"only the signature", png.left(8), {}, true},
        {"cut short", png.left(png.size() / 2), {}, true},
    };
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each file is named after its case, so two cases with the same name would share one file.
        const QString file = folder.filePath(QString::fromUtf8(c.what) + QStringLiteral(".png"));
        // An empty array still creates a file, of zero bytes; only nullopt leaves the path
        // missing.
        if (c.bytes) {
            // Leaving this block closes the file, so its bytes are written out before readPng
            // opens it.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(*c.bytes);
        }
        const Warnings warnings;
        const QImage image = tarnivel::platform::readPng(file);
        // A null image's size is 0 by 0, while a default QSize is -1 by -1, hence the mapping
        // before comparing.
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size);
        const std::vector<std::string>& kept = Warnings::kept();
        // Only a warning that begins with these words and this file's path counts; others are
        // passed over.
        const bool warned = std::any_of(kept.begin(), kept.end(), [&](const std::string& message) {
            return message.find("cannot read the picture " + file.toStdString()) == 0;
        });
        EXPECT_EQ(warned, c.warned) << (kept.empty() ? "no warning" : kept.front());
    }
}

}  // namespace
