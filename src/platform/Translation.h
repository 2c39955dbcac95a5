#pragma once
// The language dispatcher: one active language for the whole module (1 Portuguese, the source texts;
// 2 Spanish; 3 English). Installing a translator sends LanguageChange to every open window at once.
#include <QObject>
#include <QTranslator>
#include <memory>
#include <vector>

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;
    int activeLanguage() const { return active_; }
    // Values outside 1..3 are kept as given and show the source texts.
    void setActiveLanguage(int language);
    static QString languageName(int language);

signals:
    void languageChanged(int language);

private:
    int active_ = 1;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};
