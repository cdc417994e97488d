<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>BottomNav</name>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Animals</source>
        <translation>Animales</translation>
    </message>
</context>
<context>
    <name>FriendRoster</name>
    <message>
        <source>%1, seated</source>
        <translation>%1, sentado</translation>
    </message>
    <message>
        <source>%1, not seated yet</source>
        <translation>%1, aún sin sitio</translation>
    </message>
    <message>
        <source>%1 of %2 seated</source>
        <translation>%1 de %2 sentados</translation>
    </message>
    <message>
        <source>Friends: %1 of %2 seated</source>
        <translation>Amigos: %1 de %2 sentados</translation>
    </message>
</context>
<context>
    <name>GameplayOverlays</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Seguir jugando</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>OK, close the tip</source>
        <translation>Vale, cerrar el consejo</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Intentarlo de nuevo</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Cómo se juega</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>A quick tip</source>
        <translation>Un consejito</translation>
    </message>
    <message>
        <source>Want to try again?</source>
        <translation>¿Lo intentas otra vez?</translation>
    </message>
    <message>
        <source>Three slips on this meadow. Your other levels stay unlocked.</source>
        <translation>Tres despistes en esta pradera. Tus otros niveles siguen abiertos.</translation>
    </message>
</context>
<context>
    <name>MessageWords</name>
    <message>
        <source>Perfect Placement!</source>
        <translation>¡Colocación perfecta!</translation>
    </message>
    <message>
        <source>Meadow Marvel!</source>
        <translation>¡Maravilla de pradera!</translation>
    </message>
    <message>
        <source>Brilliant Bloom!</source>
        <translation>¡Qué floración!</translation>
    </message>
    <message>
        <source>Clever Meadow!</source>
        <translation>¡Pradera ingeniosa!</translation>
    </message>
    <message>
        <source>Puzzle Pro!</source>
        <translation>¡Experta en acertijos!</translation>
    </message>
    <message>
        <source>Sunny Solve!</source>
        <translation>¡Solución soleada!</translation>
    </message>
    <message>
        <source>Quiet Genius!</source>
        <translation>¡Genio tranquilo!</translation>
    </message>
    <message>
        <source>Blooming Bright!</source>
        <translation>¡Todo en flor!</translation>
    </message>
    <message>
        <source>Cozy Champion!</source>
        <translation>¡Campeona acogedora!</translation>
    </message>
    <message>
        <source>Sharp Whiskers!</source>
        <translation>¡Bigotes avispados!</translation>
    </message>
    <message>
        <source>Nice try — still a finish!</source>
        <translation>Buen intento: ¡y terminado!</translation>
    </message>
    <message>
        <source>Streak saved with a freeze.</source>
        <translation>Racha salvada con una pausa.</translation>
    </message>
    <message>
        <source>A whole week of meadows! Streak freeze ready.</source>
        <translation>¡Una semana entera de praderas! Ya tienes una pausa de racha.</translation>
    </message>
    <message>
        <source>Two cozy weeks in a row!</source>
        <translation>¡Dos semanas acogedoras seguidas!</translation>
    </message>
    <message>
        <source>Thirty days of quiet thinking!</source>
        <translation>¡Treinta días de pensar con calma!</translation>
    </message>
    <message>
        <source>Last safe tile</source>
        <translation>Última casilla segura</translation>
    </message>
    <message>
        <source>A friend&apos;s reach</source>
        <translation>El alcance de un amigo</translation>
    </message>
    <message>
        <source>Meadow in one line</source>
        <translation>Pradera en una línea</translation>
    </message>
    <message>
        <source>Matched groups</source>
        <translation>Grupos emparejados</translation>
    </message>
    <message>
        <source>Leaves no room</source>
        <translation>No deja sitio</translation>
    </message>
    <message>
        <source>Squares of four</source>
        <translation>Cuadrados de cuatro</translation>
    </message>
    <message>
        <source>Follow it through</source>
        <translation>Síguelo hasta el final</translation>
    </message>
    <message>
        <source>A friend&apos;s seat</source>
        <translation>El sitio de un amigo</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experta</translation>
    </message>
    <message>
        <source>1 slip</source>
        <translation>1 despiste</translation>
    </message>
    <message numerus="yes">
        <source>%n slips</source>
        <translation>
            <numerusform>%n despiste</numerusform>
            <numerusform>%n despistes</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hint</source>
        <translation>1 pista</translation>
    </message>
    <message numerus="yes">
        <source>%n hints</source>
        <translation>
            <numerusform>%n pista</numerusform>
            <numerusform>%n pistas</numerusform>
        </translation>
    </message>
    <message>
        <source>A perfect 100 — not a slip in sight.</source>
        <translation>Un 100 perfecto: ni un solo despiste.</translation>
    </message>
    <message>
        <source>%1 — %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 — %2 and %3.</source>
        <translation>%1: %2 y %3.</translation>
    </message>
    <message>
        <source>%1s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1:%2</source>
        <translation>%1:%2</translation>
    </message>
    <message>
        <source>This row already has a friend.</source>
        <translation>Esta fila ya tiene un amigo.</translation>
    </message>
    <message>
        <source>This column already has a friend.</source>
        <translation>Esta columna ya tiene un amigo.</translation>
    </message>
    <message>
        <source>This meadow already has a friend.</source>
        <translation>Esta pradera ya tiene un amigo.</translation>
    </message>
    <message>
        <source>Friends can&apos;t touch — even at the corners.</source>
        <translation>Los amigos no pueden tocarse, ni siquiera por las esquinas.</translation>
    </message>
    <message>
        <source>Ruled out — that friend doesn&apos;t sit here.</source>
        <translation>Descartada: ese amigo no se sienta aquí.</translation>
    </message>
    <message>
        <source>That friend does not sit there.</source>
        <translation>Ese amigo no se sienta ahí.</translation>
    </message>
    <message>
        <source>%1 Ruled out.</source>
        <translation>%1 Descartada.</translation>
    </message>
    <message>
        <source>This path has no finish. Undo a friend?</source>
        <translation>Este camino no tiene final. ¿Deshaces un amigo?</translation>
    </message>
    <message>
        <source>Next daily in %1 min</source>
        <translation>Próxima del día en %1 min</translation>
    </message>
    <message>
        <source>Next daily in %1h %2m</source>
        <translation>Próxima del día en %1 h %2 min</translation>
    </message>
    <message>
        <source>gold clover meadow</source>
        <translation>pradera del trébol dorado</translation>
    </message>
    <message>
        <source>lavender nap meadow</source>
        <translation>pradera de la siesta lavanda</translation>
    </message>
    <message>
        <source>orange sun meadow</source>
        <translation>pradera del sol naranja</translation>
    </message>
    <message>
        <source>green pond meadow</source>
        <translation>pradera del estanque verde</translation>
    </message>
    <message>
        <source>cocoa picnic meadow</source>
        <translation>pradera del pícnic de cacao</translation>
    </message>
    <message>
        <source>rose berry meadow</source>
        <translation>pradera de las bayas rosas</translation>
    </message>
    <message>
        <source>blue river meadow</source>
        <translation>pradera del río azul</translation>
    </message>
    <message>
        <source>sage hedge meadow</source>
        <translation>pradera del seto de salvia</translation>
    </message>
    <message>
        <source>Hops first. Saves a clover for later.</source>
        <translation>Salta primero. Guarda un trébol para luego.</translation>
    </message>
    <message>
        <source>Naps between solves.</source>
        <translation>Echa la siesta entre acertijo y acertijo.</translation>
    </message>
    <message>
        <source>Curious, with a soft spot for sunlit paths.</source>
        <translation>Curioso, con debilidad por los caminos soleados.</translation>
    </message>
    <message>
        <source>Never rushes a good think.</source>
        <translation>Nunca le mete prisa a una buena reflexión.</translation>
    </message>
    <message>
        <source>Treats every tile like a picnic.</source>
        <translation>Trata cada casilla como un pícnic.</translation>
    </message>
    <message>
        <source>Wags when a row clicks into place.</source>
        <translation>Mueve la cola cuando una fila encaja.</translation>
    </message>
    <message>
        <source>Lines things up just so.</source>
        <translation>Lo pone todo bien alineadito.</translation>
    </message>
    <message>
        <source>Notices the quiet clues.</source>
        <translation>Se fija en las pistas calladas.</translation>
    </message>
    <message>
        <source>Pops in when a friend sits in the wrong seat.</source>
        <translation>Se asoma cuando un amigo se sienta donde no toca.</translation>
    </message>
</context>
<context>
    <name>ModalLayer</name>
    <message>
        <source>OK</source>
        <translation>Vale</translation>
    </message>
</context>
<context>
    <name>PawRow</name>
    <message>
        <source>Strike taken</source>
        <translation>Fallo gastado</translation>
    </message>
    <message>
        <source>Strike left</source>
        <translation>Fallo libre</translation>
    </message>
    <message>
        <source>Strikes: %1 of %2</source>
        <translation>Fallos: %1 de %2</translation>
    </message>
</context>
<context>
    <name>RulesStrip</name>
    <message>
        <source>Rules</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>One friend per row, column and meadow; friends never touch. Touch to read the full rules.</source>
        <translation>Un amigo por fila, columna y pradera; los amigos nunca se tocan. Toca para leer todas las reglas.</translation>
    </message>
    <message>
        <source>%1 rule</source>
        <translation>Regla: %1</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Meadow</source>
        <translation>Pradera</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Esquinas</translation>
    </message>
</context>
<context>
    <name>SettingRow</name>
    <message>
        <source>On</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SpokenName</name>
    <message>
        <source>%1: on</source>
        <translation>%1: activado</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: desactivado</translation>
    </message>
</context>
<context>
    <name>UiFactory</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>tw::AboutPanel</name>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation>Hecho con Qt %1, funcionando con Qt %2</translation>
    </message>
    <message>
        <source>About Tumblewick</source>
        <translation>Acerca de Tumblewick</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>tw::AnimalsScreen</name>
    <message>
        <source>cozy meadow</source>
        <translation>pradera acogedora</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>Amigos</translation>
    </message>
    <message>
        <source>Every friend plays by the same rules.</source>
        <translation>Todos los amigos juegan con las mismas reglas.</translation>
    </message>
</context>
<context>
    <name>tw::BackupFlow</name>
    <message>
        <source>Tumblewick backups (*.json)</source>
        <translation>Copias de Tumblewick (*.json)</translation>
    </message>
    <message>
        <source>Backup ready to share.</source>
        <translation>Copia lista para compartir.</translation>
    </message>
    <message>
        <source>The backup is on the clipboard.</source>
        <translation>La copia está en el portapapeles.</translation>
    </message>
    <message>
        <source>Could not write the backup: %1</source>
        <translation>No se pudo guardar la copia: %1</translation>
    </message>
    <message>
        <source>Backed up to %1.</source>
        <translation>Copia guardada en %1.</translation>
    </message>
    <message>
        <source>Progress restored: %1</source>
        <translation>Progreso recuperado: %1</translation>
    </message>
    <message>
        <source>Progress restored.</source>
        <translation>Progreso recuperado.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>Back up progress</source>
        <translation>Guardar una copia del progreso</translation>
    </message>
    <message>
        <source>Restore progress</source>
        <translation>Recuperar el progreso</translation>
    </message>
    <message>
        <source>Restore progress?</source>
        <translation>¿Recuperar el progreso?</translation>
    </message>
    <message>
        <source>Can&apos;t restore</source>
        <translation>No se puede recuperar</translation>
    </message>
    <message>
        <source>Your records only grow; your settings stay as they are.</source>
        <translation>Tus marcas solo crecen; tus ajustes se quedan como están.</translation>
    </message>
    <message>
        <source>This backup can&apos;t be read: it is missing, unreadable or too large.</source>
        <translation>No se puede leer esta copia: falta, está dañada o es demasiado grande.</translation>
    </message>
</context>
<context>
    <name>tw::CompletionScreen</name>
    <message>
        <source>Auto-stamp</source>
        <translation>Huellas automáticas</translation>
    </message>
    <message>
        <source>Check as I play</source>
        <translation>Avisarme mientras juego</translation>
    </message>
    <message>
        <source>Relaxed (no strikes)</source>
        <translation>Tranquilo (sin fallos)</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Puntos %1</translation>
    </message>
    <message>
        <source>best %1</source>
        <translation>mejor %1</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Tiempo %1</translation>
    </message>
    <message>
        <source>Assists: %1</source>
        <translation>Ayudas: %1</translation>
    </message>
    <message>
        <source>Hardest step: %1</source>
        <translation>Paso más difícil: %1</translation>
    </message>
    <message numerus="yes">
        <source>Daily streak: %n days</source>
        <translation>
            <numerusform>Racha diaria: %n día</numerusform>
            <numerusform>Racha diaria: %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips %1  ·  Hints %2
%3</source>
        <translation>Despistes %1  ·  Pistas %2
%3</translation>
    </message>
    <message>
        <source>Board code</source>
        <translation>Código del tablero</translation>
    </message>
    <message>
        <source>Meadow Marvel!</source>
        <translation>¡Maravilla de pradera!</translation>
    </message>
    <message>
        <source>cozy meadow</source>
        <translation>pradera acogedora</translation>
    </message>
    <message>
        <source>Every meadow is blooming!</source>
        <translation>¡Todas las praderas están en flor!</translation>
    </message>
    <message>
        <source>▶  Next Level</source>
        <translation>▶  Siguiente nivel</translation>
    </message>
    <message>
        <source>▶  Next Endless</source>
        <translation>▶  Otra sin fin</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copied  ·  paste before closing</source>
        <translation>Copiado  ·  pégalo antes de cerrar</translation>
    </message>
    <message>
        <source>Share this board</source>
        <translation>Compartir este tablero</translation>
    </message>
    <message>
        <source>Play a code</source>
        <translation>Jugar un código</translation>
    </message>
</context>
<context>
    <name>tw::GameplayScreen</name>
    <message>
        <source>Optional video</source>
        <translation>Vídeo opcional</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>Pause and settings</source>
        <translation>Pausa y ajustes</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Del día</translation>
    </message>
    <message>
        <source>Made board</source>
        <translation>Tablero creado</translation>
    </message>
    <message>
        <source>Board code</source>
        <translation>Código del tablero</translation>
    </message>
    <message>
        <source>Endless  ·  %1</source>
        <translation>Sin fin  ·  %1</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Nivel %1</translation>
    </message>
    <message>
        <source>Hint %1</source>
        <translation>Pista %1</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Pista</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Tiempo %1</translation>
    </message>
    <message>
        <source>Paw stamps mean no friend sits here.</source>
        <translation>Una huella quiere decir que aquí no se sienta ningún amigo.</translation>
    </message>
    <message>
        <source>One friend in every row and every column.</source>
        <translation>Un amigo en cada fila y en cada columna.</translation>
    </message>
    <message>
        <source>Friends need space. They can&apos;t touch, even at the corners.</source>
        <translation>Los amigos necesitan espacio. No pueden tocarse, ni siquiera por las esquinas.</translation>
    </message>
    <message>
        <source>Something overlaps — easy to fix!</source>
        <translation>Algo se solapa: ¡tiene fácil arreglo!</translation>
    </message>
    <message>
        <source>No hint available</source>
        <translation>No hay ninguna pista</translation>
    </message>
    <message>
        <source>Fresh start — you&apos;ve got this.</source>
        <translation>Empezamos de cero: ¡tú puedes!</translation>
    </message>
    <message>
        <source>A hint leaf was added.</source>
        <translation>Has ganado una hoja de pista.</translation>
    </message>
    <message>
        <source>No video this time. The meadow is still free.</source>
        <translation>Esta vez no hay vídeo. La pradera sigue siendo gratis.</translation>
    </message>
</context>
<context>
    <name>tw::HomeScreen</name>
    <message>
        <source>Play  ·  Level 1</source>
        <translation>Jugar  ·  Nivel 1</translation>
    </message>
    <message>
        <source>Continue  ·  Level %1</source>
        <translation>Seguir  ·  Nivel %1</translation>
    </message>
    <message numerus="yes">
        <source>%n day streak  ·  best %1</source>
        <translation>
            <numerusform>Racha de %n día  ·  mejor %1</numerusform>
            <numerusform>Racha de %n días  ·  mejor %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Daily Meadow</source>
        <translation>Pradera del día</translation>
    </message>
    <message>
        <source>Daily Meadow  ·  replay</source>
        <translation>Pradera del día  ·  repetir</translation>
    </message>
    <message>
        <source>Endless Meadow</source>
        <translation>Pradera sin fin</translation>
    </message>
    <message>
        <source>Finish a meadow today to start a streak.</source>
        <translation>Termina una pradera hoy para empezar una racha.</translation>
    </message>
    <message>
        <source>Nice work today. See you tomorrow.</source>
        <translation>¡Buen trabajo hoy! Nos vemos mañana.</translation>
    </message>
    <message>
        <source>Come back tomorrow to keep it going.</source>
        <translation>Vuelve mañana para que siga la racha.</translation>
    </message>
</context>
<context>
    <name>tw::Level1Tutorial</name>
    <message>
        <source>Let&apos;s make some paw prints!</source>
        <translation>¡Vamos a dejar unas huellas!</translation>
    </message>
    <message>
        <source>Let&apos;s go!</source>
        <translation>¡Vamos!</translation>
    </message>
    <message>
        <source>Meet your meadow friend! Tap their smiling face.</source>
        <translation>¡Conoce a tu amigo de la pradera! Toca su cara sonriente.</translation>
    </message>
    <message>
        <source>Tap once to leave a paw print — that tile is empty.</source>
        <translation>Toca una vez para dejar una huella: esa casilla queda vacía.</translation>
    </message>
    <message>
        <source>Double-tap this cozy square to seat your friend.</source>
        <translation>Toca dos veces esta casilla acogedora para sentar a tu amigo.</translation>
    </message>
    <message>
        <source>Swipe across empty tiles to stamp several paws at once.</source>
        <translation>Desliza el dedo por casillas vacías para dejar varias huellas a la vez.</translation>
    </message>
    <message>
        <source>Goal: one friend in every row, every column and every meadow. Friends never touch — not even at corners!</source>
        <translation>Objetivo: un amigo en cada fila, cada columna y cada pradera. Los amigos nunca se tocan, ¡ni siquiera por las esquinas!</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>You try! Seat the rest of your friends. Double-tap the glowing square.</source>
        <translation>¡Te toca! Sienta al resto de tus amigos. Toca dos veces la casilla que brilla.</translation>
    </message>
    <message>
        <source>Skip the tutorial</source>
        <translation>Saltar el tutorial</translation>
    </message>
    <message>
        <source>Tutorial skipped. You can replay it anytime from Settings.</source>
        <translation>Tutorial saltado. Puedes repetirlo cuando quieras desde Ajustes.</translation>
    </message>
    <message>
        <source>You did it! Your meadow friends are cheering!</source>
        <translation>¡Lo lograste! ¡Tus amigos de la pradera te aplauden!</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Saltar</translation>
    </message>
</context>
<context>
    <name>tw::LevelSelectScreen</name>
    <message>
        <source>Level %1, %2 by %2</source>
        <translation>Nivel %1, %2 por %2</translation>
    </message>
    <message>
        <source>, cleared, %1 of 3 stars</source>
        <translation>, superado, %1 de 3 estrellas</translation>
    </message>
    <message>
        <source>, locked</source>
        <translation>, cerrado</translation>
    </message>
    <message>
        <source>Stats: your numbers</source>
        <translation>Estadísticas: tus números</translation>
    </message>
    <message>
        <source>Previous levels</source>
        <translation>Niveles anteriores</translation>
    </message>
    <message>
        <source>Next levels</source>
        <translation>Niveles siguientes</translation>
    </message>
    <message>
        <source>%1 stars  ·  %2 of %3 blooming</source>
        <translation>%1 estrellas  ·  %2 de %3 en flor</translation>
    </message>
    <message>
        <source>Meadows %1–%2</source>
        <translation>Praderas %1–%2</translation>
    </message>
    <message>
        <source>Hardest step: %1</source>
        <translation>Paso más difícil: %1</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Jump to current level</source>
        <translation>Ir al nivel actual</translation>
    </message>
    <message>
        <source>Play a code</source>
        <translation>Jugar un código</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>A medias</translation>
    </message>
</context>
<context>
    <name>tw::SettingsPanel</name>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Animal voices, Honk, and taps.</source>
        <translation>Voces de animales, Honk y toques.</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>Vibración</translation>
    </message>
    <message>
        <source>Gentle buzzes for taps and Honk.</source>
        <translation>Vibraciones suaves con los toques y con Honk.</translation>
    </message>
    <message>
        <source>Reduced Motion</source>
        <translation>Menos movimiento</translation>
    </message>
    <message>
        <source>Softer animations and shorter celebrations.</source>
        <translation>Animaciones más suaves y celebraciones más cortas.</translation>
    </message>
    <message>
        <source>Auto-stamp blocked tiles</source>
        <translation>Marcar solas las casillas bloqueadas</translation>
    </message>
    <message>
        <source>Stamp tiles that can&apos;t hold a friend.</source>
        <translation>Pone una huella en las casillas donde no cabe ningún amigo.</translation>
    </message>
    <message>
        <source>Check as I play</source>
        <translation>Avisarme mientras juego</translation>
    </message>
    <message>
        <source>Say when the board can no longer be finished.</source>
        <translation>Avisa cuando el tablero ya no se puede terminar.</translation>
    </message>
    <message>
        <source>Mistakes count</source>
        <translation>Los errores cuentan</translation>
    </message>
    <message>
        <source>Off: relaxed, wrong seats cost no strikes.</source>
        <translation>En No: modo tranquilo, los errores no restan.</translation>
    </message>
    <message>
        <source>Show timer</source>
        <translation>Mostrar el tiempo</translation>
    </message>
    <message>
        <source>The time runs while you play.</source>
        <translation>El reloj corre mientras juegas.</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Ayudas</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>System follows your device.</source>
        <translation>Sistema sigue a tu dispositivo.</translation>
    </message>
    <message>
        <source>Colour-blind meadows</source>
        <translation>Praderas para daltonismo</translation>
    </message>
    <message>
        <source>Meadow colours that stay apart for every kind of colour sight.</source>
        <translation>Colores de pradera que se distinguen con cualquier forma de ver el color.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System follows your device. A change shows from the next start.</source>
        <translation>Sistema sigue a tu dispositivo. El cambio se verá la próxima vez que abras el juego.</translation>
    </message>
    <message>
        <source>Privacy options</source>
        <translation>Opciones de privacidad</translation>
    </message>
    <message>
        <source>Replay Tutorial</source>
        <translation>Repetir el tutorial</translation>
    </message>
    <message>
        <source>Restore the set-aside save</source>
        <translation>Recuperar la partida apartada</translation>
    </message>
    <message>
        <source>The set-aside save is back, its progress joined with this one.</source>
        <translation>La partida apartada ha vuelto y su progreso se ha sumado a este.</translation>
    </message>
    <message>
        <source>The set-aside save still cannot be read; it stays where it is.</source>
        <translation>La partida apartada sigue sin poder leerse; se queda donde está.</translation>
    </message>
    <message>
        <source>Developer only</source>
        <translation>Solo para desarrollo</translation>
    </message>
</context>
</TS>
