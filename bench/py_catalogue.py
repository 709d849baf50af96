#!/usr/bin/env python3
"""py_catalogue.py DIR [REPEAT]: the catalogue built from DIR as a careful Python
program would build it (ElementTree, insertion-ordered dicts, conversions keyed
through one index of normalised NL names), the baseline Corvalen is measured
against. Prints the time per build and the peak RSS of this process."""
import re
import resource
import sys
import time
import xml.etree.ElementTree as ET
from pathlib import Path

LANGS = ['NL', 'FR', 'EN', 'DE', 'ES', 'IT']
MARKER = re.compile(r'\s*\((?:g|ml)\)\s*', re.I)


def normalise(name):
    return MARKER.sub('', name).lower()


def translations(element):
    for block in element.findall('translations'):
        for t in block.findall('translation'):
            yield t.get('lang'), t.text or ''


def name_maps(lists):
    maps = {}
    for s in LANGS:
        for t in LANGS:
            if s != t:
                m = {}
                for a, b in zip(lists[s], lists[t]):
                    m[a] = b
                maps[s, t] = m
    return maps


def build(d):
    ingredients = {lang: [] for lang in LANGS}
    for e in ET.parse(d / 'Corvalen1.xml').getroot().findall('ingredient'):
        if not e.get('name') or e.get('lang') not in (None, '', 'NL'):
            continue
        ingredients['NL'].append(e.get('name'))
        for lang, text in translations(e):
            if lang in ingredients:
                ingredients[lang].append(text)
    ingredient_maps = name_maps(ingredients)

    # One index per language: the partner of the first NL name with each normalised name.
    first = {lang: {} for lang in LANGS}
    for lang in LANGS[1:]:
        for dutch, partner in ingredient_maps['NL', lang].items():
            first[lang].setdefault(normalise(dutch), partner)
    conversions = {lang: {} for lang in LANGS}
    for e in ET.parse(d / 'Corvalen3.xml').getroot().findall('ingredient'):
        n = e.get('name')
        if not n:
            continue
        c = e.find('conversion')
        factor = 1.0 if c is None else float(c.get('factor'))
        key = normalise(n)
        for lang in LANGS:
            conversions[lang][n if lang == 'NL' else (first[lang].get(key) or n)] = factor

    recipes, recipe_names = {}, {lang: [] for lang in LANGS}
    for e in ET.parse(d / 'Corvalen2.xml').getroot().findall('recipe'):
        n = e.get('name')
        if not n:
            continue
        recipe_names['NL'].append(n)
        recipes[n] = {}
        for lang, text in translations(e):
            if lang in recipe_names:
                recipe_names[lang].append(text)
        for block in e.findall('ingredients'):
            for i in block.findall('ingredient'):
                recipes[n][i.get('name')] = float(i.get('amount'))
    return ingredients, ingredient_maps, conversions, recipes, recipe_names, name_maps(recipe_names)


def main():
    d = Path(sys.argv[1])
    repeat = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    start = time.perf_counter()
    for _ in range(repeat):
        catalogue = build(d)
    ms = (time.perf_counter() - start) / repeat * 1000
    peak_mb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print(f'{ms:.1f} ms per build; {len(catalogue[0]["NL"])} ingredients, {len(catalogue[3])} recipes; '
          f'peak RSS {peak_mb:.0f} MB')


if __name__ == '__main__':
    main()
