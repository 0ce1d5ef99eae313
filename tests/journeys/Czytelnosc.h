#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// Whether what a window shows can be read whole: every text a user sees (labels, buttons,
/// check boxes, group titles, tabs, column headers, table cells, the entry a closed drop-down
/// list shows, the window's caption) fits the room its widget gives it, measured with the
/// widget's own font against its contents rectangle; a label's room ends where a widget drawn
/// over it begins.
namespace Czytelnosc {

/// Room a title bar takes beside its caption (icon and buttons), as a desktop draws it.
inline constexpr int MiejscePaskaTytulu = 130;

/// One text that does not fit, as "object: text (needs N px, has M px)".
/// Widgets named in the exceptions ("object", "window/object" or "parent/object"; a widget or
/// window without a name goes by its class) are left out.
QStringList ObcieteTeksty(QWidget* okno, const QStringList& wyjatki = {});

/// The caption of a window that its title bar would cut, or empty.
QString ObcietyPodpis(const QWidget* okno);

}  // namespace Czytelnosc
