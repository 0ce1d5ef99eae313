#pragma once

#include "OstatnieWpisy.h"

#include <QImage>
#include <QLabel>
#include <QString>
#include <optional>

/// The value label of a live-parameter display: a plain-text label that draws a new text into a
/// picture it keeps and copies the picture whenever the text is shown, instead of laying the text
/// out and drawing it again.
class NapisWartosci : public QLabel
{
public:
    using QLabel::QLabel;

    /// Shows the text (as setText does).
    void Pokaz(const QString& tekst);

protected:
    void changeEvent(QEvent* zdarzenie) override;
    void paintEvent(QPaintEvent* zdarzenie) override;

private:
    struct Wyglad
    {
        QImage::Format format;
        qreal skala;
        QSize rozmiar;
        QFont czcionka;
        qint64 paleta;
        QPalette::ColorGroup grupa;
        QPalette::ColorRole tlo;
        Qt::Alignment wyrownanie;
        QMargins marginesy;
        Qt::LayoutDirection kierunek;
        bool wypelnione;
        // An opaque plain text without frame, indent or margin of the label's own: what Narysuj draws.
        bool prosty;
        bool operator==(const Wyglad&) const = default;
    };

    Wyglad Biezacy(QImage::Format format) const;
    QImage Narysuj(const QString& tekst) const;
    /// Drops the pictures drawn with another look.
    void NowyWyglad(Wyglad wyglad);
    void UstawWlasneTlo();

    // The look the pictures were drawn with; known from the first paint on, which tells the format.
    std::optional<Wyglad> m_wyglad;
    // A value at rest moves among a handful of texts, a pressure or a lambda voltage at idle among a
    // few dozen: a text drawn anew costs several times the copy of its picture, which takes a few
    // kilobytes.
    OstatnieWpisy<QString, QImage, 32> m_obrazy;
};
