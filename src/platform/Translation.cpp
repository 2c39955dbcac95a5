#include "platform/Translation.h"

#include <QCoreApplication>

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher()
{
    if (translator_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator_.get());
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("Portuguese");
    case 2:
        return QStringLiteral("Spanish");
    case 3:
        return QStringLiteral("English");
    default:
        return {};
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    active_ = language;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const char* file = language == 2 ? "pesagem_es" : language == 3 ? "pesagem_en" : nullptr;
    if (file) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QLatin1String(file), QStringLiteral(":/i18n"))) {
            QCoreApplication::installTranslator(t.get());
            translator_ = std::move(t);
        }
    }
    emit languageChanged(language);
}
