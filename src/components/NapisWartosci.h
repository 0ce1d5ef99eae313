#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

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
        Qt::Alignment wyrownanie;
        QMargins marginesy;
        Qt::LayoutDirection kierunek;
        // An opaque plain text without frame, indent or margin of the label's own: what Narysuj draws.
        bool prosty;
        bool operator==(const Wyglad&) const = default;
    };
    using Obrazy = std::vector<std::pair<QString, QImage>>;

    Wyglad Biezacy(QImage::Format format) const;
    QImage Narysuj(const QString& tekst) const;
    Obrazy::iterator Znajdz(const QString& tekst);
    void UstawWlasneTlo();

    // The look the pictures were drawn with; known from the first paint on, which tells the format.
    std::optional<Wyglad> m_wyglad;
    // Newest first.
    Obrazy m_obrazy;
};
