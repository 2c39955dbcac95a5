<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Database</name>
    <message>
        <source>Outra estação está gravando nesta ordem de produção neste momento e a espera terminou. Nada foi gravado: repita a operação.</source>
        <translation>Another station is recording on this production order right now and the wait ran out. Nothing was recorded: repeat the operation.</translation>
    </message>
</context>
</TS>
