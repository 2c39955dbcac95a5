// The printer text device behind the port name "TSPRN": one print job on the current printer per open, the text
// drawn line by line in a fixed-pitch font. Registered with the core when the module is loaded; usable from a
// worker thread (QPrinter and QPainter are), but only in a process with a GUI application object.
#include "labels/core/U_PortaImpressao.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace
{

class DispositivoTexto final : public SaidaTexto
{
public:
    bool abrir() override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            erro_ = QStringLiteral("sem aplicação gráfica para imprimir");
            return false;
        }
        const QString nome = PortaImpressao::impressoraAtual().isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                                         : PortaImpressao::impressoraAtual();
        if (nome.isEmpty()) {
            erro_ = QStringLiteral("nenhuma impressora instalada");
            return false;
        }
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPrinterName(nome);
        printer_->setDocName(QStringLiteral("Etiqueta"));
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(printer_.get())) {
            erro_ = QStringLiteral("impressora %1 não aceitou o trabalho").arg(nome);
            pintor_.reset();
            printer_.reset();
            return false;
        }
        QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fonte.setPointSize(10);
        pintor_->setFont(fonte);
        y_ = 0;
        return true;
    }

    bool escrever(const QString& texto) override
    {
        if (!pintor_)
            return false;
        const QFontMetrics m = pintor_->fontMetrics();
        QStringList linhas = texto.split(QStringLiteral("\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        for (QString linha : linhas) {
            if (linha.endsWith(u'\r'))
                linha.chop(1);
            if (y_ + m.height() > printer_->pageLayout().paintRectPixels(printer_->resolution()).height()) {
                printer_->newPage();
                y_ = 0;
            }
            pintor_->drawText(0, y_ + m.ascent(), linha);
            y_ += m.height();
        }
        return true;
    }

    bool fechar() override
    {
        if (!pintor_)
            return true;
        const bool ok = pintor_->end();
        pintor_.reset();
        printer_.reset();
        return ok;
    }

    QString errorString() const override { return erro_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> pintor_;
    int y_ = 0;
    QString erro_;
};

[[maybe_unused]] const bool registrado = [] {
    registrarDispositivoTexto([] { return std::make_unique<DispositivoTexto>(); });
    return true;
}();

} // namespace
