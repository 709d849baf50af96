#!/usr/bin/env python3
"""gen_catalogue.py N_INGREDIENTS N_RECIPES OUTDIR: writes the three data files
with N ingredients (names in six parallel languages, with unit markers), N
conversion entries and N_RECIPES recipes of nine rows each."""
import sys
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

OTHER = ['FR', 'EN', 'DE', 'ES', 'IT']


def name(i, lang):
    return f'{lang.lower()}-ingrédient {i} (g)'


def main():
    n, recipes, out = int(sys.argv[1]), int(sys.argv[2]), Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    with open(out / 'Corvalen1.xml', 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ingredients>\n')
        for i in range(n):
            f.write(f'  <ingredient name={quoteattr(name(i, "NL"))}><translations>')
            for lang in OTHER:
                f.write(f'<translation lang="{lang}">{escape(name(i, lang))}</translation>')
            f.write('</translations></ingredient>\n')
        f.write('</ingredients>\n')
    with open(out / 'Corvalen3.xml', 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<conversions>\n')
        for i in range(n):
            # Every other entry is written lower-case without its marker, so it
            # reaches FR..IT only through the normalised names.
            spelled = name(i, 'NL') if i % 2 else name(i, 'NL').replace(' (g)', '').lower()
            f.write(f'  <ingredient name={quoteattr(spelled)}><conversion factor="{1 + (i % 7) / 10}"/></ingredient>\n')
        f.write('</conversions>\n')
    with open(out / 'Corvalen2.xml', 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<recipes>\n')
        for j in range(recipes):
            f.write(f'  <recipe name="recept {j}"><translations>')
            for lang in OTHER:
                f.write(f'<translation lang="{lang}">{lang.lower()} recipe {j}</translation>')
            f.write('</translations><ingredients>')
            for k in range(8):
                f.write(f'<ingredient name={quoteattr(name((j * 8 + k) % n, "NL"))} amount="{10 * (k + 1)}"/>')
            f.write('<ingredient name="extra 1" amount="50"/></ingredients></recipe>\n')
        f.write('</recipes>\n')


if __name__ == '__main__':
    main()
