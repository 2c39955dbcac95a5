<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_VisualizacaoEtiqueta</name>
    <message>
        <source>Visualização da etiqueta</source>
        <translation>Label preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Resolução:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Label %1 of %2</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta (^XA ... ^XZ) no texto.</source>
        <translation>No label (^XA ... ^XZ) in the text.</translation>
    </message>
    <message>
        <source>Comandos não desenhados: %1</source>
        <translation>Commands not drawn: %1</translation>
    </message>
</context>
<context>
    <name>TF_PesagemQuarteioImpressora</name>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta foi impressa nesta estação e a porta %1 não grava em arquivo.</source>
        <translation>No label was printed at this station and port %1 does not write to a file.</translation>
    </message>
</context>
</TS>
