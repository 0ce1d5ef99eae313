// The program entry: the application object, the main window and the three other windows
// created at start, then the event loop.

#include "TFrmGui.h"
#include "TFrmKalibracjaWybor.h"
#include "TFrmKomunikaty.h"
#include "TModulJezyka.h"
#include "Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// For the start-up benchmark: quit after the main window's first paint and print the time.
constexpr const char* FlagaPomiaruStartu = "--quit-after-first-paint";

class PierwszeMalowanie : public QObject
{
public:
    PierwszeMalowanie(QWidget* okno, const QElapsedTimer& zegar) : m_okno(okno), m_zegar(zegar) {}

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (!m_koniec && zdarzenie->type() == QEvent::Paint && obiekt->isWidgetType() &&
            static_cast<QWidget*>(obiekt)->window() == m_okno) {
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
        gui->show();
        const int wynik = QApplication::exec();
        if (malowanie)
            aplikacja.removeEventFilter(malowanie.get());
        return wynik;
    } catch (const std::exception& e) {
        pokazBlad(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        pokazBlad(QString());
    }
    return 0;
}
