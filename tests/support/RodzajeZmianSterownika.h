#pragma once

#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "TFrmGui.h"
#include "TFrmSterownikInfo.h"

#include <QDialog>
#include <QStringList>
#include <QTableWidget>

namespace testsupport {

/// From now on the controller's information window, instead of waiting for its user, adds the
/// kinds of change its history lists to `rodzaje` each time it opens.
inline void zbierajRodzajeZmian(TFrmGui& okno, QStringList& rodzaje)
{
    Pokoj<OknaProgramu>(okno).uruchomModalnie = [&rodzaje](QDialog& d) {
        auto& info = dynamic_cast<TFrmSterownikInfo&>(d);
        for (int w = 1; w < info.AdvStringGrid1->rowCount(); ++w)
            if (const QTableWidgetItem* k = info.AdvStringGrid1->item(w, 1))
                rodzaje << k->text();
    };
}

}  // namespace testsupport
