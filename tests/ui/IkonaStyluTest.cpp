// The style's standard pictures looked up at their first use give the pixmaps the style's own
// standard icons give (a tool button draws its icon's pixmap), at every size, mode and pixel
// ratio a tool button may ask for.

#include "IkonaStylu.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

TEST(IkonaStylu, DrawsWhatTheStylesStandardIconDraws)
{
    QStyle* styl = QApplication::style();
    // The pictures of the oscilloscope's tool buttons.
    const QStyle::StandardPixmap obrazy[] = {
        QStyle::SP_DialogOpenButton,   QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogListView, QStyle::SP_BrowserReload,    QStyle::SP_TitleBarShadeButton,
        QStyle::SP_DialogYesButton,    QStyle::SP_DialogNoButton,   QStyle::SP_FileDialogContentsView,
        QStyle::SP_DesktopIcon,        QStyle::SP_MediaStop,        QStyle::SP_DialogResetButton,
    };
    const QIcon::Mode tryby[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QStyle::StandardPixmap obraz : obrazy) {
        const QIcon wzor = styl->standardIcon(obraz);
        const QIcon ikona = IkonaStylu(obraz, styl);
        ASSERT_FALSE(ikona.isNull());
        EXPECT_EQ(ikona.availableSizes(), wzor.availableSizes()) << obraz;
        for (const QIcon::Mode tryb : tryby) {
            for (const int bok : {16, 20, 24, 32, 48}) {
                SCOPED_TRACE(testing::Message() << "picture " << obraz << ", mode " << tryb << ", " << bok << " px");
                EXPECT_EQ(ikona.actualSize(QSize(bok, bok), tryb), wzor.actualSize(QSize(bok, bok), tryb));
                for (const qreal skala : {1.0, 2.0}) {
                    const QPixmap a = ikona.pixmap(QSize(bok, bok), skala, tryb);
                    const QPixmap b = wzor.pixmap(QSize(bok, bok), skala, tryb);
                    EXPECT_EQ(a.size(), b.size()) << "ratio " << skala;
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << "ratio " << skala;
                    EXPECT_EQ(a.toImage(), b.toImage()) << "ratio " << skala;
                }
            }
        }
    }
}
