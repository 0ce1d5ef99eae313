#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

/// Thick polylines that a picture draws again frame after frame, each at its own place (slot),
/// over a background that changes around them. Stroking a wide line of a few hundred points is
/// the dearest step of such a frame, and the line rarely changes: once the same line (points,
/// pen shape, picture size) comes a second time in its slot, the pixels its stroke covers are
/// taken from the raster engine on a side picture and kept as row spans; from then on drawing it
/// is a fill of those spans in the pen's colour, the same pixels the painter would have set.
/// Whatever the spans cannot stand for (antialiasing, a transform, a clip, a see-through pen,
/// another composition or picture format) goes to the painter as it is.
class PamiecKresek
{
public:
    static constexpr int LiczbaMiejsc = 8;

    /// Draws the polyline with the painter's pen on the painter's picture.
    void Rysuj(QPainter& p, int miejsce, const QPoint* punkty, int liczba);
    void Rysuj(QPainter& p, int miejsce, const QPolygon& linia)
    {
        Rysuj(p, miejsce, linia.constData(), static_cast<int>(linia.size()));
    }

private:
    /// Pixels [x0, x1) of row y.
    struct Odcinek
    {
        int y;
        int x0;
        int x1;
    };
    struct Ksztalt
    {
        qreal szerokosc = -1;
        Qt::PenCapStyle koniec = Qt::FlatCap;
        Qt::PenJoinStyle zlacze = Qt::BevelJoin;
        qreal granicaSkosu = 0;
        QSize rozmiar;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Ksztalt&) const = default;
    };
    struct Miejsce
    {
        std::vector<QPoint> punkty;
        Ksztalt ksztalt;
        /// The line has been drawn once by the painter; the spans are gathered on its next frame.
        bool widziana = false;
        bool zebrana = false;
        std::vector<Odcinek> odcinki;
    };

    void zbierz(Miejsce& m, const QPen& pioro, const QImage& wzor);

    std::array<Miejsce, LiczbaMiejsc> miejsca_;
    /// The side picture the spans are read from, the size and format of the pictures drawn on.
    QImage brudnopis_;
    /// The columns of each row of the side picture the line may reach, first and last.
    std::vector<std::pair<int, int>> zakresy_;
};
