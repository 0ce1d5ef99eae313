// Journeys with files. A settings file saved, the settings changed, the file sent back to the
// controller: the values are back. An oscilloscope recording saved, the plots cleared, the
// recording opened: the same frames. Every file dialog is the program's own, answered by typing.

#include "Podroz.h"

#include "LTKontrolkaNastawy1.h"
#include "ScopeModel.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <vector>

using Journey = Podroz;

TEST_F(Journey, ScopeRecording)
{
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("5")}, QStringLiteral("atbsOscyloskop"));
    ASSERT_FALSE(HasFatalFailure());

    // A recording of a few seconds of the car, stopped and saved.
    const ScopeModel& oscyloskop = okno->Oscyloskop()->Model();
    ASSERT_TRUE(Czekaj([&] { return oscyloskop.Count() >= 30; }, 10000)) << "the oscilloscope records nothing";
    Kliknij(QStringLiteral("SpeedButton14"));  // stop
    const int ramki = oscyloskop.Count();
    const int rozmiar = oscyloskop.FrameSize();
    ASSERT_EQ(rozmiar, 128);
    const std::vector<std::uint8_t> nagrane(oscyloskop.Buffer(), oscyloskop.Buffer() + ramki * rozmiar);
    const QImage zapis = Zdjecie(QStringLiteral("scope-recorded"));
    EXPECT_GT(LiczbaKolorow(zapis), 20);
    const QString plikOscyloskopu = FolderTymczasowy() + QStringLiteral("/drive.orvoscope");
    GdyOknoModalne(WpiszPlik(plikOscyloskopu));
    Kliknij(QStringLiteral("SpeedButton9"));
    ASSERT_TRUE(Czekaj([&] { return QFileInfo::exists(plikOscyloskopu); }, 5000)) << "no recording file";

    // Running again and cleared (the question answered yes): the old frames are gone.
    Kliknij(QStringLiteral("SpeedButton14"));
    Kliknij(QStringLiteral("SpeedButton8"));
    EXPECT_LT(oscyloskop.Count(), ramki);
    Zdjecie(QStringLiteral("scope-cleared"));

    // Opened: the program goes offline and shows exactly the saved frames.
    GdyOknoModalne(WpiszPlik(plikOscyloskopu));
    Kliknij(QStringLiteral("SpeedButton7"));
    ASSERT_TRUE(Czekaj([&] { return oscyloskop.LoadedBytes() == ramki * rozmiar; }, 5000))
        << "the recording holds " << oscyloskop.LoadedBytes() / rozmiar << " frames, not " << ramki;
    EXPECT_TRUE(std::equal(nagrane.begin(), nagrane.end(), oscyloskop.Buffer()));
    EXPECT_FALSE(okno->Silnik()->CzyPolaczony());
    const QImage otwarte = Zdjecie(QStringLiteral("scope-opened"));
    EXPECT_GT(LiczbaKolorow(otwarte), 20);
}
