// Translation of windows: every component with a Tag gets its texts from section 4, the program's
// own controls through their rules, a dialog its caption.

#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <limits>
#include <utility>
#include <vector>

namespace {

// List texts of a component are its Tag's keys 10, 11, ... of section 4.
constexpr int PierwszyElementListy = 10;
// A tab control shows at most this many of its list texts.
constexpr int NajwiecejZakladek = 5;

// Units renewed on the main window, in this order; unit 5 ("no unit") keeps its empty text.
constexpr int KolejnoscJednostek[] = {0, 2, 1, 4, 3, 6, 7, 8, 9, 10, 11, 12};

/// A dialog's caption by its object name: the dialog text of that number.
struct PodpisOkna
{
    const char* okno;
    int tekstDialogu;
};

constexpr PodpisOkna kPodpisyOkien[] = {
    {"FrmWpg", 2},
    {"FrmWlasnyWtryskiwacz", 3},
    {"FrmKorektyWtryskiwaczy", 4},
    {"FrmAbout", 7},
    {"FrmUstawieniaWykresu", 8},
    {"FrmSterownikInfo", 9},
    {"FrmUstawieniaProgramu", 10},
    {"FrmObdElm", 11},
    {"FrmKalkulatorDysz", 12},
    {"FrmOstrzezenieGwarancyjne", 13},
    {"FrmHistoriaZmian", 14},
    {"FrmUstawieniaWykresow", 15},
    {"FrmAktualizacjaOprogramowania", 17},
    {"FrmAutokalibracjaInfo", 32},
    {"FrmAKPoczatek", 33},
    {"FrmOdczytUstawien", 36},
    {"FrmAutoWyszukiwanie", 39},
    {"FrmWykrywanieTypuWtrysku", 41},
    {"FrmKomunikaty", 45},
    {"FrmUstawieniaAA", 46},
    {"FrmRamkiZamrozone", 48},
    {"FrmUstawieniaDzwieku", 57},
    {"FrmUstawieniaObrotow", 58},
    {"FrmOpoznieniePrzelaczenia", 68},
    {"FrmSzybkiStart", 69},
};

// The injection-type window also shows a message in its memo.
constexpr const char* OknoWykrywaniaWtrysku = "FrmWykrywanieTypuWtrysku";
constexpr int KomunikatWykrywaniaWtrysku = 46;

/// The tab widget whose page this is, or null.
QTabWidget* zakladkiStrony(QWidget* w)
{
    auto* stos = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* zakladki = stos ? qobject_cast<QTabWidget*>(stos->parentWidget()) : nullptr;
    return zakladki && zakladki->indexOf(w) >= 0 ? zakladki : nullptr;
}

void ustawTekstPamieci(QObject* pamiec, const QString& tekst)
{
    if (auto* t = qobject_cast<QTextEdit*>(pamiec))
        t->setPlainText(tekst);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(pamiec))
        p->setPlainText(tekst);
    else if (auto* l = qobject_cast<QLabel*>(pamiec))
        l->setText(tekst);
}

}  // namespace

std::optional<int> TModulJezyka::Tag(const QObject* obiekt)
{
    if (obiekt == nullptr)
        return std::nullopt;
    const QVariant v = obiekt->property(WlasciwoscTag);
    bool ok = false;
    const int tag = v.toInt(&ok);
    return v.isValid() && ok ? std::optional<int>(tag) : std::nullopt;
}

QString TModulJezyka::TekstListy(int tag, int k) const
{
    return TekstSekcji(4, QStringLiteral("%1").arg(tag, 4, 10, QLatin1Char('0')) + QString::number(k), {});
}

namespace {

/// The walk over one window's components; one translation, one language file.
class Tlumaczenie
{
public:
    explicit Tlumaczenie(TModulJezyka& jezyk) : m_jezyk(jezyk) { }

    void Odwiedz(QObject* rodzic)
    {
        // A rule may add or remove children (a combo box's items, a tab bar's tabs); walk a copy.
        const QObjectList dzieci = rodzic->children();
        for (QObject* o : dzieci) {
            auto* w = qobject_cast<QWidget*>(o);
            // Child windows translate themselves; a drop-down menu is a window in Qt, yet part
            // of its form.
            if (w && w->isWindow() && !qobject_cast<QMenu*>(w))
                continue;
            if (o->property(TModulJezyka::WlasciwoscTekstWlasny).toBool())
                continue;
            const std::optional<int> tag = TModulJezyka::Tag(o);
            if (tag == -1) {
                Odwiedz(o);
                continue;
            }
            bool wlasna = false;
            for (const auto& regula : m_jezyk.RegulyKontrolek) {
                if (regula && regula(o, m_jezyk)) {
                    wlasna = true;
                    break;
                }
            }
            if (wlasna)
                continue;
            if (tag)
                Komponent(o, *tag);
            Odwiedz(o);
        }
    }

private:
    void Lista(QComboBox* lista, int tag)
    {
        const QSignalBlocker cisza(lista);
        lista->clear();
        for (int k = PierwszyElementListy;; ++k) {
            const QString tekst = m_jezyk.TekstListy(tag, k);
            if (tekst.isEmpty())
                break;
            lista->addItem(tekst, k - PierwszyElementListy);
        }
    }

    QStringList TekstyListy(int tag, int najwiecej) const
    {
        QStringList teksty;
        for (int k = PierwszyElementListy; teksty.size() < najwiecej; ++k) {
            const QString tekst = m_jezyk.TekstListy(tag, k);
            if (tekst.isEmpty())
                break;
            teksty << tekst;
        }
        return teksty;
    }

    void Komponent(QObject* o, int tag)
    {
        auto* lista = qobject_cast<QComboBox*>(o);
        if (lista)
            Lista(lista, tag);
        const QString tekst = m_jezyk.TekstKomponentu(tag);
        const QString podpowiedz = m_jezyk.Podpowiedz(tag);
        // A combo box has no text or hint of its own to take them.
        if (lista)
            return;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (QTabWidget* zakladki = zakladkiStrony(w)) {
                zakladki->setTabText(zakladki->indexOf(w), tekst);
                return;
            }
        }
        if (auto* b = qobject_cast<QToolButton*>(o)) {
            // A tool button shows a picture: only its hint changes.
            b->setToolTip(podpowiedz);
        } else if (qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o)) {
            static_cast<QAbstractButton*>(o)->setText(tekst);
        } else if (auto* p = qobject_cast<QAbstractButton*>(o)) {
            p->setText(tekst);
            p->setToolTip(podpowiedz);
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            l->setText(tekst);
            if (!l->toolTip().isEmpty())
                l->setToolTip(podpowiedz);
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(tekst);
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            m->setTitle(tekst);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            a->setText(tekst);
        } else if (auto* t = qobject_cast<QTableWidget*>(o)) {
            const QStringList naglowki = TekstyListy(tag, std::numeric_limits<int>::max());
            for (int c = 0; c < t->columnCount(); ++c)
                t->setHorizontalHeaderItem(c, new QTableWidgetItem(c < naglowki.size() ? naglowki[c] : QString()));
            if (naglowki.size() > t->columnCount())
                t->setHorizontalHeaderLabels(naglowki);
        } else if (auto* zakladki = qobject_cast<QTabBar*>(o)) {
            const int wybrana = zakladki->currentIndex();
            const QSignalBlocker cisza(zakladki);
            while (zakladki->count() > 0)
                zakladki->removeTab(zakladki->count() - 1);
            for (const QString& z : TekstyListy(tag, NajwiecejZakladek))
                zakladki->addTab(z);
            zakladki->setCurrentIndex(wybrana < zakladki->count() ? wybrana : zakladki->count() - 1);
        }
    }

    TModulJezyka& m_jezyk;
};

}  // namespace

void TModulJezyka::Tlumacz(QWidget* okno)
{
    if (okno == nullptr)
        return;
    const bool glowne = okno == OknoGlowne;
    // One repaint after several hundred texts have changed, not one per text.
    const bool odswiezanie = okno->updatesEnabled();
    okno->setUpdatesEnabled(false);

    if (glowne) {
        NajdluzszaNazwaNastawy.clear();
        NajdluzszaOpcjaListy.clear();
        NajdluzszaNazwaParametru.clear();
        // The open big gauges take their new captions with the main window's own texts
        // (PoTlumaczeniuOknaGlownego), which knows them.
    }
    if (Silnik) {
        std::vector<std::pair<int, QString>> teksty;
        if (glowne)
            for (int j : KolejnoscJednostek)
                teksty.emplace_back(j, NazwaJednostki(j));
        Silnik->UstawTekstyJednostek(teksty);
    }

    Tlumaczenie(*this).Odwiedz(okno);

    if (!glowne) {
        const QString nazwa = okno->objectName();
        for (const auto& p : kPodpisyOkien) {
            if (nazwa == QLatin1String(p.okno)) {
                okno->setWindowTitle(TekstDialogu(p.tekstDialogu));
                break;
            }
        }
        if (nazwa == QLatin1String(OknoWykrywaniaWtrysku)) {
            if (QObject* pamiec = okno->findChild<QObject*>(QStringLiteral("Memo1")))
                ustawTekstPamieci(pamiec, Komunikat(KomunikatWykrywaniaWtrysku));
        }
    }

    okno->setUpdatesEnabled(odswiezanie);
    if (!glowne) {
        okno->setProperty(WlasciwoscJezykOkna, AktualnyJezyk);
        QEvent zmiana(QEvent::LanguageChange);
        QCoreApplication::sendEvent(okno, &zmiana);
    }
    // Sent only after the repaint lock is gone: its handling translates the open dialogs.
    if (glowne && PoTlumaczeniuOknaGlownego)
        PoTlumaczeniuOknaGlownego();
}

namespace {

/// Windows of the program: its own windows and dialogs, not menus, tool tips or pop-ups, nor
/// Qt's ready-made dialogs (messages, files, colours, folders), which carry texts of their own.
bool oknoProgramu(const QWidget* w, const QWidget* glowne)
{
    if (w == nullptr || !w->isWindow() || w == glowne)
        return false;
    for (const char* gotowe : {"QMessageBox", "QFileDialog", "QColorDialog", "QInputDialog", "QFontDialog",
                               "QProgressDialog", "QErrorMessage"})
        if (w->inherits(gotowe))
            return false;
    const Qt::WindowType rodzaj = w->windowType();
    return rodzaj == Qt::Window || rodzaj == Qt::Dialog || rodzaj == Qt::Tool;
}

/// Translates a window on its show event, before its first paint, unless it already shows the
/// current language.
class TlumaczenieNaPokaz : public QObject
{
public:
    TlumaczenieNaPokaz(TModulJezyka& jezyk, QObject* rodzic) : QObject(rodzic), m_jezyk(jezyk) { }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::Show || !obiekt->isWidgetType())
            return false;
        auto* okno = static_cast<QWidget*>(obiekt);
        if (m_jezyk.OknoGlowne == nullptr || !oknoProgramu(okno, m_jezyk.OknoGlowne))
            return false;
        const QVariant jezyk = okno->property(TModulJezyka::WlasciwoscJezykOkna);
        if (!jezyk.isValid() || jezyk.toInt() != m_jezyk.AktualnyJezyk)
            m_jezyk.Tlumacz(okno);
        return false;
    }

private:
    TModulJezyka& m_jezyk;
};

}  // namespace

void TModulJezyka::TlumaczOknaPrzedPokazaniem()
{
    // One filter for the whole program; it belongs to the module, so windows that outlive the
    // module are no longer translated instead of calling a dead module.
    const QString nazwa = QStringLiteral("TlumaczenieNaPokaz");
    if (m_polaczenia.findChild<QObject*>(nazwa, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* filtr = new TlumaczenieNaPokaz(*this, &m_polaczenia);
    filtr->setObjectName(nazwa);
    QCoreApplication::instance()->installEventFilter(filtr);
}

void TModulJezyka::TlumaczWszystkieOkna()
{
    // Without its main window the module cannot tell the program's windows from it.
    if (OknoGlowne == nullptr)
        return;
    // A translation may create or close windows; walk the list as it was, and only windows
    // that still exist.
    QList<QPointer<QWidget>> okna;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (oknoProgramu(w, OknoGlowne))
            okna.append(w);
    for (const QPointer<QWidget>& w : okna)
        if (w)
            Tlumacz(w);
}

void TModulJezyka::ZostawTekst(QObject* obiekt)
{
    if (obiekt)
        obiekt->setProperty(WlasciwoscTekstWlasny, true);
}
