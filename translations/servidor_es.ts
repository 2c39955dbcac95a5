<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Database</name>
    <message>
        <source>Outra estação está gravando nesta ordem de produção neste momento e a espera terminou. Nada foi gravado: repita a operação.</source>
        <translation>Otra estación está grabando en esta orden de producción en este momento y la espera terminó. No se grabó nada: repita la operación.</translation>
    </message>
</context>
</TS>
