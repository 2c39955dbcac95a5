<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>RegistroPesagem</name>
    <message>
        <source>Esta caixa já foi consumida por outra pesagem! A peça não foi registrada.</source>
        <translation>This box was already consumed by another weighing! The piece was not registered.</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Nenhuma peça foi registrada! O peso não foi confirmado.</source>
        <translation>No piece was registered! The weight was not confirmed.</translation>
    </message>
</context>
<context>
    <name>DespachoLeitura</name>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Cannot open Weighing! Raw Material Lot already closed! </translation>
    </message>
    <message>
        <source>Operação não permitida! Com a Gancheira de mais de uma peça marcada, a etiqueta de um quarto não pode ser lida. Leia a etiqueta da Gancheira ou desmarque a Gancheira.</source>
        <translation>Operation not allowed! With a hook rack of more than one piece ticked, a quarter label cannot be read. Read the hook rack label or untick the hook rack.</translation>
    </message>
</context>
</TS>
