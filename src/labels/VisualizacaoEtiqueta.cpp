/*
 * Turns printer bytes into pictures and shows one of them at a time. desenhar() interprets the
 * bytes at the chosen resolution, refills figuras_ and the list of labels, and ends in
 * mostrarFigura(), which just fits a picture already held to the window. A new resolution
 * therefore goes through desenhar(), while another label or a new window size needs
 * mostrarFigura() alone. figuras_ and cbEtiqueta must stay equal index for index, since figura()
 * looks a picture up by the list's position.
 */
#include "labels/VisualizacaoEtiqueta.h"

#include "labels/core/DesenhoZpl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

TF_VisualizacaoEtiqueta::TF_VisualizacaoEtiqueta(const QByteArray& bytes, const QString& origem, QWidget* parent)
    : TF_Global_Form5(parent), bytes_(bytes), origem_(origem)
{
    setObjectName(QStringLiteral("F_VisualizacaoEtiqueta"));
    B_Sair = criaBotao(QStringLiteral("B_Sair"));
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::accept);

    auto* linha = new QHBoxLayout;
    lblResolucao_ = new QLabel(this);
    cbResolucao = new QComboBox(this);
    cbResolucao->setObjectName(QStringLiteral("cbResolucao"));
    cbResolucao->addItem(QStringLiteral("203 dpi"), 203);
    cbResolucao->addItem(QStringLiteral("300 dpi"), 300);
    cbResolucao->addItem(QStringLiteral("600 dpi"), 600);
    cbEtiqueta = new QComboBox(this);
    cbEtiqueta->setObjectName(QStringLiteral("cbEtiqueta"));
    linha->addWidget(lblResolucao_);
    linha->addWidget(cbResolucao);
    linha->addWidget(cbEtiqueta);
    linha->addStretch();
    layoutPrincipal()->addLayout(linha);

    lblFigura = new QLabel;
    lblFigura->setObjectName(QStringLiteral("lblFigura"));
    lblFigura->setAlignment(Qt::AlignCenter);
    scrFigura = new QScrollArea(this);
    scrFigura->setObjectName(QStringLiteral("scrFigura"));
    scrFigura->setWidget(lblFigura);
    scrFigura->setWidgetResizable(true);
    scrFigura->setBackgroundRole(QPalette::Dark);
    layoutPrincipal()->addWidget(scrFigura, 1);
    lblAvisos = new QLabel(this);
    lblAvisos->setObjectName(QStringLiteral("lblAvisos"));
    lblAvisos->setWordWrap(true);
    lblAvisos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layoutPrincipal()->addWidget(lblAvisos);

    // Connected after the items are in: the first addItem() of an empty combo moves its index from
    // -1 to 0, which would start a drawing before the widgets it fills exist.
    connect(cbResolucao, &QComboBox::currentIndexChanged, this, [this] { desenhar(); });
    connect(cbEtiqueta, &QComboBox::currentIndexChanged, this, [this] { mostrarFigura(); });
    resize(560, 700);
    // figuras_ is still empty here, so this sets the texts and leaves the first drawing to the
    // call below.
    TF_VisualizacaoEtiqueta::retranslateUi();
    desenhar();
}

void TF_VisualizacaoEtiqueta::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Visualização da etiqueta") + QStringLiteral(" - ") + origem_);
    B_Sair->setText(tr("&Sair"));
    lblResolucao_->setText(tr("Resolução:"));
    if (!figuras_.isEmpty())
        desenhar(); // the list of labels and the notes are texts of the language too
}

QImage TF_VisualizacaoEtiqueta::figura() const
{
    // The index is -1 while the list is empty; the null image returned then tells mostrarFigura()
    // to blank the area.
    const int i = cbEtiqueta->currentIndex();
    return i >= 0 && i < figuras_.size() ? figuras_[i] : QImage();
}

void TF_VisualizacaoEtiqueta::desenhar()
{
    const DesenhoZpl d = desenharZpl(bytes_, cbResolucao->currentData().toInt());
    figuras_.clear();
    for (const EtiquetaDesenhada& e : d.etiquetas)
        figuras_ << e.imagem;
    // Blocks until the function ends: clear(), addItem() and setCurrentIndex() would each trigger
    // a display, where the last line does it once.
    const QSignalBlocker bloqueio(cbEtiqueta);
    const int anterior = cbEtiqueta->currentIndex();
    cbEtiqueta->clear();
    for (int i = 0; i < figuras_.size(); ++i)
        cbEtiqueta->addItem(tr("Etiqueta %1 de %2").arg(i + 1).arg(figuras_.size()));
    // Keeps the chosen label across resolutions. Index 4 with 3 labels left becomes 2, and the -1
    // of the first drawing becomes 0.
    cbEtiqueta->setCurrentIndex(std::clamp(anterior, 0, std::max(0, int(figuras_.size()) - 1)));
    cbEtiqueta->setVisible(figuras_.size() > 1);
    QStringList avisos;
    if (figuras_.isEmpty())
        avisos << tr("Nenhuma etiqueta (^XA ... ^XZ) no texto.");
    if (!d.comandosDesconhecidos.isEmpty())
        avisos << tr("Comandos não desenhados: %1").arg(d.comandosDesconhecidos.join(u' '));
    avisos << d.avisos;
    lblAvisos->setText(avisos.join(u'\n'));
    lblAvisos->setVisible(!avisos.isEmpty());
    mostrarFigura();
}

void TF_VisualizacaoEtiqueta::mostrarFigura()
{
    const QImage f = figura();
    if (f.isNull()) {
        lblFigura->clear();
        return;
    }
    // Fitted to the window, never enlarged: a 600 dpi label is bigger than any terminal's screen.
    const QSize espaco = scrFigura->viewport()->size() - QSize(8, 8);
    // boundedTo() takes the smaller of each side, so it equals the picture's size just when both
    // sides fit. A picture of 812 x 1218 in a space of 540 x 600 is limited by its height and
    // shown at 400 x 600.
    const QImage mostrada =
        f.size().boundedTo(espaco) == f.size() ? f : f.scaled(espaco, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    lblFigura->setPixmap(QPixmap::fromImage(mostrada));
}

void TF_VisualizacaoEtiqueta::resizeEvent(QResizeEvent* e)
{
    TF_Global_Form5::resizeEvent(e);
    // Scales again from the full-size picture in figuras_, not from the pixmap on screen, so
    // repeated resizing does not add up losses.
    mostrarFigura();
}
