#pragma once
// Design-time base of the deboning weighing report window: the print form with the layout choice and the
// quality break.
#include "framework/C_Print_Form5.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

class TCF_PesagemDesossaImpressao : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaImpressao(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton* rbAnalitico;
    QRadioButton* rbSintetico;
    QCheckBox* ckBoxQuebra;

    // RadioGroup1's item index: 0 analytic, 1 synthetic.
    int itemIndex() const;

protected:
    void retranslateUi() override;
};
