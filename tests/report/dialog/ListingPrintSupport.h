#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

/// Pages of a PDF file: its page objects, counted; -1 when the bytes are not a whole PDF
/// (no "%PDF-" at the start or no "%%EOF" at the end).
int pdfPageCount(const QByteArray &bytes);

/// Pixels of `image` inside `rect` whose colour is near `colour` (each channel within 40).
int pixelsNear(const QImage &image, const QRect &rect, QColor colour);
/// Pixels of `image` inside `rect` that are not white.
int inkedPixels(const QImage &image, const QRect &rect);
