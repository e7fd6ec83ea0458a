#pragma once
// Every question and message box of the program goes through one object, so
// each flow can be driven by a script in tests. The Qt implementation is
// QtPrompts; tests use ScriptedPrompts (testsupport/).
#include "table/Prompts.h"

#include <QString>
#include <QStringList>
#include <optional>

class ShellPrompts : public Prompts {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    // A Yes/No box owned by the main window; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text, Icon icon) = 0;
    // A box with an OK button only.
    virtual void showBox(const QString& text, Icon icon) = 0;
    // The name dialog, offering the roster's players (most recent first).
    // nullopt when it was closed without a name.
    virtual std::optional<QString> askPlayerName(const QStringList& offered) = 0;
};
