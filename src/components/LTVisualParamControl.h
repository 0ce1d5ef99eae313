#pragma once

#include "OstatnieWpisy.h"
#include "TOnKomunikat.h"
#include "TParametrBiezacy.h"
#include "WygladKontrolek.h"

#include <QFrame>
#include <cstdint>
#include <optional>

class NapisWartosci;
class QHBoxLayout;
class QLabel;

/// One live parameter on one line: a colour marker (the legend of its oscilloscope channel),
/// the parameter's name and its value with unit. A click on the marker asks for the channel
/// settings (ZdarzenieKontrolki::KlikZnacznika).
class LTVisualParamControl : public QFrame
{
public:
    /// Style 0 or 1 as the main window passes it; style 2 keeps its own format in voltage mode.
    LTVisualParamControl(QWidget* owner, int styl);
    ~LTVisualParamControl() override;

    /// A hidden display formats the value when it is shown (or its text is asked for).
    void SetValue(double wartosc);
    /// A change of mode shows the next value whatever it is.
    void SetVoltageMode(bool wlaczony);
    void SetName(const QString& tekst);
    /// Marker colour as a Windows colour value 0x00BBGGRR.
    void SetColour(std::uint32_t kolor);
    /// Font of name and value; the height follows the bold text height plus 3.
    void SetFontSize(int rozmiar);

    void LayoutWide();
    void LayoutCentred();
    void LayoutNoMarker();
    void LayoutNoMarker2();

    /// Repaints the marker, for instance after the scope-visible flag changed.
    void PaintMarker();
    void DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane,
                       int dlugosc);

    /// The creator's copy of the live parameter (number, format, unit).
    void UstawParametr(const TParametrBiezacy& parametr);
    const TParametrBiezacy& Parametr() const { return m_parametr; }
    /// Set while the parameter's oscilloscope channel is visible: the marker draws its line.
    void SetScopeVisible(bool widoczny);
    /// After a language change: the new unit text, and the last value received shown again
    /// with it. A display that never received a value stays empty.
    void OdswiezJednostke(const QString& tekstJednostki);
    /// The injector rows show the bare number.
    void SetShowUnit(bool pokaz);

    int Styl() const { return m_styl; }
    bool MaZnacznik() const { return !m_bezZnacznika; }
    WygladKontrolek::Kolumny KolumnyUkladu() const { return m_kolumny; }
    QString Nazwa() const;
    QString TekstWartosci() const;
    std::uint32_t KolorZnacznika() const;

    TOnKomunikat OnKomunikat;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void paintEvent(QPaintEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    friend class LTCzasWtrysku;

    void UstawKolumny(const WygladKontrolek::Kolumny& kolumny, bool zeZnacznikiem);
    void RysujZnacznik();
    void PokazWartosc(double wartosc);
    QString Tekst(double wartosc);
    void UstawDolnaKrawedz(bool jest);
    void UstawStylNazwy(const WygladKontrolek::StylNazwy& styl);

    bool m_trybNapiecia = false;
    // The value whose text is shown; empty when the next value must be shown whatever it is.
    std::optional<double> m_pokazana;
    // The last value given, kept apart so a sentinel never reaches the screen.
    std::optional<double> m_ostatnia;
    // Set while the last value waits for the display to be shown.
    bool m_odlozona = false;
    // The texts of the values shown lately (newest first), with what they were made with.
    struct Teksty
    {
        QString format;
        QString jednostka;
        bool pokazJednostke = true;
        bool trybNapiecia = false;
        QChar separator;
        // By the bits of the value.
        OstatnieWpisy<std::uint64_t, QString, 16> wartosci;
    };
    Teksty m_teksty;
    bool m_bezZnacznika = false;
    NapisWartosci* m_wartosc = nullptr;
    int m_styl = 0;
    QLabel* m_nazwa = nullptr;
    bool m_pokazJednostke = true;
    TParametrBiezacy m_parametr;
    QHBoxLayout* m_siatka = nullptr;
    QWidget* m_znacznik = nullptr;
    WygladKontrolek::Kolumny m_kolumny = WygladKontrolek::KolumnyPoczatkowe;
    std::optional<WygladKontrolek::StylNazwy> m_stylNazwy;
    bool m_dolnaKrawedz = true;
};
