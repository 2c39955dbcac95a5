#pragma once
// Preview window of label printer text: the picture of each label at the printer's resolution, fitted to the
// window, with the commands the preview could not draw listed below it. Created for one preview, UI thread.
#include "framework/C_Global_Form5.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

class TF_VisualizacaoEtiqueta : public TF_Global_Form5
{
    Q_OBJECT
public:
    // `bytes` as they leave for the printer; `origem` says where they came from (shown in the title).
    TF_VisualizacaoEtiqueta(const QByteArray& bytes, const QString& origem, QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QComboBox* cbResolucao; // 203, 300 or 600 dpi
    QComboBox* cbEtiqueta;  // which label of the text, when it holds several
    QScrollArea* scrFigura;
    QLabel* lblFigura;
    QLabel* lblAvisos; // commands not drawn and fields that could not be drawn

    // The picture shown (the label at its own size, one dot a pixel).
    QImage figura() const;

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void desenhar();
    void mostrarFigura();

    QByteArray bytes_;
    QString origem_;
    QList<QImage> figuras_;
    QLabel* lblResolucao_;
};
