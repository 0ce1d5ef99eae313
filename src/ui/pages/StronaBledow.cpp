/*
 * Builds the errors page into an existing tab: two read-only lists for current and registered
 * errors, an erase button, a freeze-frames button and a work-state register. A 3000 ms timer
 * resends the read-errors command while a controller is connected. CzytajTeraz starts it,
 * ZatrzymajOdczyt stops it, and WznowOdczyt restarts it only when this page is the current tab.
 * The controller's replies arrive through BledyOdczytane, BledySkasowane and
 * RamkiZamrozoneOdczytane, which refill the widgets. The main window is reached only through the
 * callbacks held in Okno.
 */
#include "StronaBledow.h"
#include "KomendySilnika.h"

#include "Prompts.h"
#include "TFrmRamkiZamrozone.h"
#include "TModulJezyka.h"
#include "TekstyStanu.h"
#include "WindowsColour.h"
#include "Zegar.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace Tag {
constexpr int BledyBiezace = 501;
constexpr int BledyZarejestrowane = 502;
constexpr int RejestrStanuPracy = 503;
constexpr int KasujBledy = 504;
constexpr int KasujRejestr = 505;
constexpr int RamkiZamrozone = 506;
}  // namespace Tag

constexpr int TytulKomunikatu = 0;
constexpr int TekstKasowacBledy = 9;  // message text
constexpr int TekstCzytanieRamek = 49;  // dialog text
constexpr int TekstBrakRamek = 49;  // message text
constexpr int OkresOdczytuBledow = 3000;

// The parent widget takes ownership; the object name lets the edit be found by name.
QTextEdit* notatka(QWidget* rodzic, const char* nazwa)
{
    auto* t = new QTextEdit(rodzic);
    t->setObjectName(QString::fromLatin1(nazwa));
    t->setReadOnly(true);
    return t;
}

// A box titled by the text of its Tag; the title given here shows until the first translation.
QGroupBox* ramka(QWidget* rodzic, const char* nazwa, int tag, const char* tytul)
{
    auto* g = new QGroupBox(QString::fromLatin1(tytul), rodzic);
    g->setObjectName(QString::fromLatin1(nazwa));
    g->setProperty("Tag", tag);
    new QVBoxLayout(g);
    return g;
}

}  // namespace

// The page is the QObject parent, so this object is destroyed with it; the timer is set up and
// connected before it is handed to zegar, and the widgets are built last.
StronaBledow::StronaBledow(QWidget* strona, QTabWidget* zakladki, Zegar& zegar, Okno okno)
    : QObject(strona), m_strona(strona), m_zakladki(zakladki), m_okno(std::move(okno))
{
    m_odczyt.setInterval(OkresOdczytuBledow);
    connect(&m_odczyt, &QTimer::timeout, this, [this] { OdczytajBledy(); });
    zegar.Przejmij(m_odczyt);
    Zbuduj();
}

void StronaBledow::Zbuduj()
{
    // Precondition: the page already has a layout; it is used without a null check.
    QLayout* strona = m_strona->layout();
    // The lists, each in a box titled by its Tag.
    QGroupBox* biezace = ramka(m_strona, "gbxBledyBiezace", Tag::BledyBiezace, "Current errors");
    m_biezace = notatka(biezace, "memBledyBiezace");
    biezace->layout()->addWidget(m_biezace);
    QGroupBox* zarejestrowane =
        ramka(m_strona, "gbxBledyZarejestrowane", Tag::BledyZarejestrowane, "Registered errors");
    m_zarejestrowane = notatka(zarejestrowane, "memBledyZarejestrowane");
    zarejestrowane->layout()->addWidget(m_zarejestrowane);
    strona->addWidget(biezace);
    strona->addWidget(zarejestrowane);

    // Erase errors, beside the freeze frames; its text comes with the first translation.
    m_kasuj = new QPushButton(m_strona);
    m_kasuj->setObjectName(QStringLiteral("btnKasujBledy"));
    m_kasuj->setProperty(TModulJezyka::WlasciwoscTag, Tag::KasujBledy);
    strona->addWidget(m_kasuj);
    connect(m_kasuj, &QPushButton::clicked, this, [this] { KasujBledy(); });

    m_ramkiPrzycisk = new QPushButton(QStringLiteral("Freeze frames"), m_strona);
    m_ramkiPrzycisk->setObjectName(QStringLiteral("btnRamkiZamrozone"));
    m_ramkiPrzycisk->setProperty("Tag", Tag::RamkiZamrozone);
    // Starts disabled until RamkiDostepne(true) reports that the controller keeps freeze frames.
    m_ramkiPrzycisk->setEnabled(false);
    strona->addWidget(m_ramkiPrzycisk);
    connect(m_ramkiPrzycisk, &QPushButton::clicked, this, [this] { CzytajRamki(); });

    // The work-state register in its titled box, and its clear button.
    auto* rejestr = new QGroupBox(QStringLiteral("Work state register"), m_strona);
    rejestr->setObjectName(QStringLiteral("gbxRejestrStanuPracy"));
    rejestr->setProperty("Tag", Tag::RejestrStanuPracy);
    auto* rejestrRozklad = new QVBoxLayout(rejestr);
    m_rejestr = new QTextEdit(rejestr);
    m_rejestr->setObjectName(QStringLiteral("memoRejestrStanuPracy"));
    m_rejestr->setReadOnly(true);
    rejestrRozklad->addWidget(m_rejestr);
    strona->addWidget(rejestr);
    auto* czysc = new QPushButton(QStringLiteral("Clear logs"), m_strona);
    czysc->setObjectName(QStringLiteral("btnOdswiezBledy"));
    czysc->setProperty("Tag", Tag::KasujRejestr);
    strona->addWidget(czysc);
    connect(czysc, &QPushButton::clicked, this, [this] { CzyscRejestr(); });
}

// ---------------------------------------------------------------------------------------------
// The error memory

void StronaBledow::CzytajTeraz()
{
    // Reads once at once instead of waiting for the first tick; start() also begins the interval
    // again from now.
    m_okno.wyslij(KomendaSilnika::CzytajBledy);
    m_odczyt.start();
}

void StronaBledow::ZatrzymajOdczyt()
{
    m_odczyt.stop();
}

void StronaBledow::WznowOdczyt()
{
    // Restarts only when this page is the current tab, and not when the timer already runs, so a
    // running interval is not reset.
    if (m_zakladki->currentWidget() == m_strona && !m_odczyt.isActive())
        m_odczyt.start();
}

void StronaBledow::OdczytajBledy()
{
    // The timer keeps ticking while disconnected; such ticks send nothing.
    if (m_okno.polaczony())
        m_okno.wyslij(KomendaSilnika::CzytajBledy);
}

void StronaBledow::BledyOdczytane(const std::uint8_t* data, int length)
{
    QWidget* okno = m_strona->window();
    // Window updates are suspended while both lists are emptied and refilled, so the window
    // redraws once at the end.
    okno->setUpdatesEnabled(false);
    m_biezace->clear();
    m_zarejestrowane->clear();
    // Null data or a negative length gives an empty span; for example length -5 gives size 0, and
    // both lists stay empty.
    const auto pozycje = TekstyStanu::PozycjeBledow({data, data ? static_cast<std::size_t>(std::max(0, length)) : 0});
    for (const auto& p : pozycje)
        if (p.biezacy)
            DopiszBladBiezacy(p.typ, p.numer);
    // Every entry is offered to the registered list, which filters by counter; only entries
    // flagged biezacy went to the current list above.
    for (const auto& p : pozycje)
        DopiszBladOczekujacy(p.licznik, p.typ, p.numer);
    okno->setUpdatesEnabled(true);
}

void StronaBledow::BledySkasowane()
{
    m_biezace->clear();
    m_zarejestrowane->clear();
}

void StronaBledow::KasujBledy()
{
    if (!m_okno.polaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    // The command goes out only after the user confirms; the lists are not cleared here but in
    // BledySkasowane, once the controller reports the erase.
    if (Prompts::instance().question(m_strona->window(), m_okno.komunikat(TytulKomunikatu),
                                     m_okno.komunikat(TekstKasowacBledy)))
        m_okno.wyslij(KomendaSilnika::KasujBledy);
}

void StronaBledow::DopiszBladBiezacy(int rodzaj, int kod)
{
    const TModulJezyka* jezyk = m_okno.jezyk();
    // Kind 1 is named by TekstBB and drawn bold at 8 pt in colour 255; any other kind is named by
    // Tekst13, normal weight at 10 pt in 0xFF0000.
    const bool blad = rodzaj == 1;
    QTextCharFormat f;
    f.setForeground(windowsColour(blad ? 255 : 0xFF0000));
    f.setFontWeight(blad ? QFont::Bold : QFont::Normal);
    f.setFontPointSize(blad ? 8 : 10);
    // append opens a new paragraph, but it cannot take a character format, so the cursor is moved
    // to the end and the formatted text is inserted there.
    m_biezace->append(QString());
    QTextCursor c = m_biezace->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(blad ? jezyk->TekstBB(kod) : jezyk->Tekst13(kod), f);
}

void StronaBledow::DopiszBladOczekujacy(int licznik, int rodzaj, int kod)
{
    // A counter of 0 or 255 leaves the entry out entirely.
    if (licznik == 0 || licznik == 255)
        return;
    const TModulJezyka* jezyk = m_okno.jezyk();
    const bool blad = rodzaj == 1;
    QString tekst = blad ? jezyk->TekstBB(kod) : jezyk->Tekst13(kod);
    // Counters 1 to 3 mark a pending entry; for example, counter 2 is shown as "Oczekujący [2]  "
    // followed by the name, and counters 4 to 254 show the name alone.
    if (licznik <= 3) {
        // A pending entry is shown only to the service page's user.
        if (!m_okno.trybSerwisowy())
            return;
        tekst = QStringLiteral("Oczekujący [") + QString::number(licznik) + QStringLiteral("]  ") + tekst;
    }
    QTextCharFormat f;
    f.setForeground(windowsColour(blad ? 255 : 0xFF0000));
    f.setFontWeight(blad ? QFont::Bold : QFont::Normal);
    f.setFontPointSize(8);
    m_zarejestrowane->append(QString());
    QTextCursor c = m_zarejestrowane->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(tekst, f);
}

// ---------------------------------------------------------------------------------------------
// Freeze frames

void StronaBledow::RamkiDostepne(bool dostepne)
{
    m_ramkiPrzycisk->setEnabled(dostepne);
}

void StronaBledow::KliknijRamki()
{
    // click() emits clicked and so reaches CzytajRamki; it does nothing while the button is
    // disabled.
    m_ramkiPrzycisk->click();
}

void StronaBledow::CzytajRamki()
{
    if (!m_okno.polaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    TFrmRamkiZamrozone* okno = m_okno.oknoRamek();
    // An open frames window is closed first, so it does not show the old frames while the new ones
    // are read.
    if (okno->isVisible())
        okno->close();
    m_okno.pokazKomunikat(m_okno.jezyk()->TekstDialogu(TekstCzytanieRamek));
    // The button stays disabled until RamkiZamrozoneOdczytane enables it again, so no second
    // request goes out meanwhile.
    m_ramkiPrzycisk->setEnabled(false);
    m_czekaNaRamki = true;
    m_okno.wyslij(KomendaSilnika::CzytajRamkiZamrozone);
}

void StronaBledow::RamkiZamrozoneOdczytane(int number, int value, const std::uint8_t* data, int length)
{
    m_ramki.clear();
    m_czekaNaRamki = false;
    const int cylindrow = m_okno.liczbaCylindrow();
    // The area is read no further than the data that came with the message.
    const int rozmiar = data ? std::clamp(number, 0, std::max(0, length)) : 0;
    m_ramki = TRamkaZamrozona::DekodujObszar({data, static_cast<std::size_t>(rozmiar)}, value, cylindrow);
    m_okno.czyscKomunikat();
    QWidget* glowne = m_strona->window();
    if (!m_ramki.empty()) {
        TModulJezyka* jezyk = m_okno.jezyk();
        TFrmRamkiZamrozone* okno = m_okno.oknoRamek();
        // The window is translated and its texts set before the tables are sized; frames are
        // numbered from 1.
        jezyk->Tlumacz(okno);
        okno->UstawTeksty(jezyk, m_okno.nazwaBledu);
        okno->PrzygotujTabele(cylindrow, static_cast<int>(m_ramki.size()));
        for (std::size_t i = 0; i < m_ramki.size(); ++i)
            okno->PokazRamke(static_cast<int>(i) + 1, m_ramki[i]);
        // The window is as tall as the main window and no lower.
        okno->setMinimumHeight(glowne->height());
        okno->resize(okno->width(), glowne->height());
        okno->show();
    } else {
        Prompts::instance().information(glowne, m_okno.komunikat(TytulKomunikatu), m_okno.komunikat(TekstBrakRamek));
    }
    // Enabled again on both branches, including when no frame was decoded.
    m_ramkiPrzycisk->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The work-state register

void StronaBledow::DopiszRejestr(const QString& tekst)
{
    // The controller repeats a state in every live frame; the register keeps it once until
    // another line comes. The time a line came at is not part of the comparison, or no two
    // lines would ever be the same.
    if (tekst == m_ostatniTekstRejestru)
        return;
    // Keeps the bare text, before any time is added, for the next comparison.
    m_ostatniTekstRejestru = tekst;
    QString wiersz = tekst;
    if (const std::optional<double> sekundy = m_okno.czasZapisu())
        wiersz = tekst + QString(12, QLatin1Char(' ')) + QString::number(*sekundy) + QStringLiteral(" [s]");
    m_rejestr->append(wiersz);
}

void StronaBledow::CzyscRejestr()
{
    m_rejestr->clear();
    // An emptied register has no last line to repeat.
    m_ostatniTekstRejestru.clear();
}

QString StronaBledow::Rejestr() const
{
    // Plain text only; the register holds no formatting to keep.
    return m_rejestr->toPlainText();
}

void StronaBledow::UstawRejestr(const QString& tekst)
{
    m_rejestr->setPlainText(tekst);
    // Forgets the last line, so the next line is added even if it equals the last line of the
    // loaded text.
    m_ostatniTekstRejestru.clear();
}
