// The program entry: the application object, the main window and the three other windows
// created at start, then the event loop.

#include "KomunikatyLacza.h"
#include "Prompts.h"
#include "TFrmGui.h"
#include "TFrmKalibracjaWybor.h"
#include "TFrmKomunikaty.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// For the start-up benchmark: quit after the main window's first paint and print the time.
constexpr const char* FlagaPomiaruStartu = "--quit-after-first-paint";

class PierwszeMalowanie : public QObject
{
public:
    PierwszeMalowanie(QWidget* okno, const QElapsedTimer& zegar) : m_okno(okno), m_zegar(zegar) { }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (!m_koniec && zdarzenie->type() == QEvent::Paint && obiekt->isWidgetType()
            && static_cast<QWidget*>(obiekt)->window() == m_okno) {
            m_koniec = true;
            std::printf("first paint after %lld ms\n", static_cast<long long>(m_zegar.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return false;
    }

private:
    QWidget* m_okno;
    const QElapsedTimer& m_zegar;
    bool m_koniec = false;
};

// For scripts/measure: print, for every live frame, the time from the start of the link's tick
// that took it to the end of the window's next paint (drawing and flushing to the screen).
constexpr const char* FlagaRamkiDoMalowania = "--print-frame-to-paint";

class RamkaDoMalowania : public QObject
{
public:
    explicit RamkaDoMalowania(TFrmGui& okno) : m_okno(okno), m_zegarLacza(&okno.Silnik()->ZegarLacza())
    {
        m_zegar.start();
        // The engine's messages pass through here first; the frame is decoded inside the tick.
        m_dalej = okno.Silnik()->OnKomunikat;
        okno.Silnik()->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
            if (c == KomunikatLacza::RamkaBiezaca)
                m_ramka = m_startTicku;
            if (m_dalej)
                m_dalej(s, c, n, v, o, d, l);
        };
    }
    // The window outlives this: its engine reports to the window alone again.
    ~RamkaDoMalowania() override { m_okno.Silnik()->OnKomunikat = m_dalej; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (m_wMalowaniu)
            return false;
        if (zdarzenie->type() == QEvent::Timer && obiekt == m_zegarLacza) {
            m_startTicku = m_zegar.nsecsElapsed();
        } else if (zdarzenie->type() == QEvent::UpdateRequest && m_ramka >= 0
                   && (obiekt == &m_okno || obiekt == m_okno.windowHandle())) {
            // The paint is run here, so that its end can be timed.
            m_wMalowaniu = true;
            obiekt->event(zdarzenie);
            m_wMalowaniu = false;
            std::printf("frame to paint %.3f ms\n", static_cast<double>(m_zegar.nsecsElapsed() - m_ramka) / 1e6);
            std::fflush(stdout);
            m_ramka = -1;
            return true;
        }
        return false;
    }

private:
    TFrmGui& m_okno;
    const QObject* m_zegarLacza;
    TOnKomunikat m_dalej;
    QElapsedTimer m_zegar;
    qint64 m_startTicku = -1;
    qint64 m_ramka = -1;  // the start of the tick that took the frame not yet painted
    bool m_wMalowaniu = false;
};

void pokazBlad(const QString& tekst)
{
    Prompts::instance().error(nullptr, QStringLiteral("Dose Studio"), tekst);
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer zegar;
    zegar.start();
    QApplication aplikacja(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Fumarex"));
    QCoreApplication::setApplicationName(QStringLiteral("Dose Studio"));

    QStringList argumenty = QCoreApplication::arguments().mid(1);
    const bool pomiarStartu = argumenty.removeAll(QString::fromLatin1(FlagaPomiaruStartu)) > 0;
    const bool pomiarRamek = argumenty.removeAll(QString::fromLatin1(FlagaRamkiDoMalowania)) > 0;

    try {
        OtoczenieOkna otoczenie;
        otoczenie.argumenty = argumenty;
        // The windows created at start, in this order; no single-instance check.
        auto gui = std::make_unique<TFrmGui>(otoczenie);
        gui->UtworzOknoAutoWyszukiwania();
        auto komunikaty = std::make_unique<TFrmKomunikaty>();
        auto kalibracjaWybor = std::make_unique<TFrmKalibracjaWybor>();
        // They show the chosen language from their creation on, like the main window's own.
        if (TModulJezyka* jezyk = gui->Jezyk())
            jezyk->TlumaczWszystkieOkna();
        gui->FrmKalibracjaWybor = kalibracjaWybor.get();

        std::unique_ptr<PierwszeMalowanie> malowanie;
        if (pomiarStartu) {
            malowanie = std::make_unique<PierwszeMalowanie>(gui.get(), zegar);
            // Leaving through exit() after the first paint asks no close question.
            aplikacja.installEventFilter(malowanie.get());
        }
        std::unique_ptr<RamkaDoMalowania> ramki;
        if (pomiarRamek) {
            ramki = std::make_unique<RamkaDoMalowania>(*gui);
            aplikacja.installEventFilter(ramki.get());
        }
        gui->show();
        const int wynik = QApplication::exec();
        if (malowanie)
            aplikacja.removeEventFilter(malowanie.get());
        if (ramki)
            aplikacja.removeEventFilter(ramki.get());
        return wynik;
    } catch (const std::exception& e) {
        pokazBlad(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        pokazBlad(QString());
    }
    // A run that ended in a fatal error says so to whatever started it.
    return EXIT_FAILURE;
}
