#pragma once

#include "TOnKomunikat.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

/// A big gauge: a freely sizable tool window showing one live parameter's value in type as
/// large as the window allows, for reading from a distance.
class TFrmDuzyWskaznik : public QWidget
{
public:
    explicit TFrmDuzyWskaznik(QWidget* owner = nullptr);

    static inline const QString Wzor = QStringLiteral("0000 [xxx]");

    void UstawParametr(int n) { m_parametr = n; }
    int Parametr() const { return m_parametr; }
    /// Shows a value text; the same text again changes nothing.
    void UstawWartosc(const QString& tekst);
    /// Fits both texts' fonts to their panels and shows the caption as the description.
    void FormResize();
    /// The colour choice of the value text.
    void pnlWartoscDblClick();
    /// The value colour as a colour value (0x00BBGGRR).
    int KolorWartosci() const { return m_kolor; }
    void UstawKolorWartosci(int kolor);

    /// The largest pixel height from 8 to 199 at which a text fits a panel (height - 20,
    /// width - 40); none when even 8 does not fit.
    static std::optional<int> DopasujCzcionke(const QFont& wzor, const QString& tekst, QSize panel);

    /// Reports the close (ZdarzenieKontrolki::ZamknietyWskaznik) to the main window.
    TOnKomunikat OnKomunikat;
    /// Stores the geometry (parameter, width, height, top, left) before the close is reported.
    std::function<void(int n, int szerokosc, int wysokosc, int gora, int lewo)> ZapiszPozycje;
    /// Runs the colour dialog; none when it was cancelled. Tests stand in for it.
    std::function<std::optional<QColor>(const QColor& poczatkowy)> WybierzKolor;

    QLabel* pnlOpis = nullptr;
    QLabel* pnlWartosc = nullptr;

protected:
    void resizeEvent(QResizeEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QString m_ostatni;
    int m_parametr = 0;
    int m_kolor = 0;
};
