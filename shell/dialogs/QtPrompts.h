#pragma once
// The program's real prompts: message boxes owned by the main window, the
// suit chooser and the name dialog. The table is rendered before each box
// opens, so the person sees what the question is about.
#include "common/ShellPrompts.h"

#include <QPointer>

class QWidget;
class TForm2;
class TForm3;

// What the prompts need of the window they belong to.
class PromptHost {
public:
    virtual QWidget& promptOwner() = 0;
    // The table as it stands, before a box covers it.
    virtual void renderBeforeModal() = 0;
    virtual TForm2& suitChooser() = 0;
    virtual TForm3& nameDialog() = 0;
    // The person plays by keys: the suit chooser shows its mark at once.
    virtual bool keyboardInUse() const = 0;
    // The suit an Ace named last: the suit chooser opens on it, and it
    // stays when the chooser is closed without a choice.
    virtual TCardSuit lastSuit() const = 0;

protected:
    ~PromptHost() = default;
};

class QtPrompts final : public ShellPrompts {
public:
    // Until a main window is attached, boxes have no owner and there is no
    // suit chooser or name dialog to show.
    void attach(PromptHost& mainWindow);

    void showMessage(std::string_view text) override;
    std::optional<TCardSuit> chooseSuit() override;
    bool askYesNo(const QString& caption, const QString& text, Icon icon) override;
    void showBox(const QString& text, Icon icon) override;
    std::optional<QString> askPlayerName(const QStringList& offered) override;

private:
    QWidget* owner() const;
    PromptHost* host() const; // null once the window is gone
    void beforeModal();
    QPointer<QWidget> owner_;
    PromptHost* host_ = nullptr;
};
