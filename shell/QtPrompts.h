#pragma once
// The program's real prompts: message boxes owned by the main window, the
// suit chooser and the name dialog. The table is rendered before each box
// opens, so the person sees what the question is about.
#include "ShellPrompts.h"

#include <QPointer>

class QWidget;
class TForm1;

class QtPrompts final : public ShellPrompts {
public:
    // Until a main window is attached, boxes have no owner and there is no
    // suit chooser or name dialog to show.
    void attach(TForm1& mainWindow);

    void showMessage(std::string_view text) override;
    std::optional<TCardSuit> chooseSuit() override;
    bool askYesNo(const QString& caption, const QString& text, Icon icon) override;
    void showBox(const QString& text, Icon icon) override;
    std::optional<QString> askPlayerName(const QStringList& offered) override;

private:
    QWidget* owner() const;
    void beforeModal();
    QPointer<TForm1> window_;
};
